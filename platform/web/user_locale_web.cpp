// The decimal separator of the browser's language, as the desktop takes it
// from the user's locale. The page's browserSupport makes the choice, and
// never throws: a language Intl refuses gives the full stop. The page's GPU
// warm-up worker looks it up while the program downloads (Intl's first use
// loads the language's data, a long step for a phone), else it is looked up
// here.
#include <emscripten.h>

#include "platform/user_locale.h"

EM_JS(void, browserDecimalSeparator, (char* text, int size), {
  const separator = typeof Module.decimalSeparator === 'string' ? Module.decimalSeparator
      : browserSupport.decimalSeparator(navigator.languages || [navigator.language], globalThis.Intl);
  stringToUTF8(separator, text, size);
});

std::string userDecimalSeparator() {
  char separator[16];
  browserDecimalSeparator(separator, sizeof separator);
  return separator;
}
