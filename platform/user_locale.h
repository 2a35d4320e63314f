// The user's own number settings, as each platform keeps them: the POSIX
// locale (linux/), Windows' regional settings (win32/), the browser's
// language (web/); read without changing the program's locale.
#pragma once
#include <string>

// The decimal separator; empty where none is known.
std::string userDecimalSeparator();
