#include "platform/locale.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace ordwell {

std::string LocaleDecimalSeparator() {
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return ".";
  std::string sep = nl_langinfo_l(RADIXCHAR, loc);
  freelocale(loc);
  return sep.empty() ? "." : sep;
}

namespace {

// The name of the locale that sets the character type, as the C library picks it.
std::string CharacterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

std::string LocaleCharsetName() {
  // The C and POSIX locales (cron jobs, containers, sessions without LANG) are taken
  // as UTF-8, as current tools take them; a locale that cannot be loaded leaves the
  // process in the C locale.
  constexpr const char* kUtf8 = "UTF-8";
  const std::string locale = CharacterLocaleName();
  if (locale == "C" || locale == "POSIX") return kUtf8;
  locale_t loc = newlocale(LC_CTYPE_MASK, locale.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return kUtf8;
  std::string name = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  return name.empty() ? kUtf8 : name;
}

}  // namespace ordwell
