// The user's decimal separator from the POSIX locale (LC_NUMERIC, LANG, ...),
// looked up in a locale object of its own: the process's locale is left as it is.
#include <langinfo.h>
#include <locale.h>

#include "platform/user_locale.h"

std::string userDecimalSeparator() {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "";  // an unknown locale
  const char* separator = nl_langinfo_l(RADIXCHAR, user);
  std::string result = separator ? separator : "";
  freelocale(user);
  return result;
}
