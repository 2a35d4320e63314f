// The decimal separator of the browser's language, as the desktop takes it
// from the user's locale.
#include <emscripten.h>

#include "platform/user_locale.h"

EM_JS(void, browserDecimalSeparator, (char* text, int size), {
  const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find(p => p.type === 'decimal');
  stringToUTF8(part ? part.value : '.', text, size);
});

std::string userDecimalSeparator() {
  char separator[16];
  browserDecimalSeparator(separator, sizeof separator);
  return separator;
}
