// The decimal separator of the browser's language, as the desktop takes it
// from the user's locale. The page's browserSupport makes the choice, and
// never throws: a language Intl refuses gives the full stop.
#include <emscripten.h>

#include "platform/user_locale.h"

EM_JS(void, browserDecimalSeparator, (char* text, int size), {
  stringToUTF8(browserSupport.decimalSeparator(navigator.languages || [navigator.language], globalThis.Intl), text, size);
});

std::string userDecimalSeparator() {
  char separator[16];
  browserDecimalSeparator(separator, sizeof separator);
  return separator;
}
