// The decimal separator of the browser's language, as the desktop takes it
// from the user's locale. The page's browserSupport makes the choice, and
// never throws: a language Intl refuses gives the full stop.
#include <emscripten.h>

#include "platform/forms/runtime.h"

EM_JS(void, browserDecimalSeparator, (char* text, int size), {
  stringToUTF8(browserSupport.decimalSeparator(navigator.languages || [navigator.language], globalThis.Intl), text, size);
});

TFormatSettings userFormatSettings() {
  TFormatSettings settings;
  char separator[16];
  browserDecimalSeparator(separator, sizeof separator);
  if (*separator) settings.DecimalSeparator = separator;
  return settings;
}
