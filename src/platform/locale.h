#pragma once
// The environment's regional settings, read without touching the process-wide locale.
#include <string>

namespace ordwell {

// The decimal separator of the regional number format (LC_NUMERIC).
std::string LocaleDecimalSeparator();

// The name of the character set of LC_ALL, LC_CTYPE or LANG; the C and POSIX locales
// (and one that cannot be loaded) count as UTF-8.
std::string LocaleCharsetName();

}  // namespace ordwell
