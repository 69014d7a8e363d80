#include "platform/locale.h"

#include "platform/windows_api.h"

namespace ordwell {

std::string LocaleDecimalSeparator() {
  wchar_t buffer[16] = {};
  const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 16);
  if (n <= 1) return ".";
  return Utf8(std::wstring_view(buffer, static_cast<size_t>(n - 1)));
}

std::string LocaleCharsetName() {
  // The ANSI code page: the one the system uses for programs without Unicode.
  const UINT page = ::GetACP();
  if (page == CP_UTF8) return "UTF-8";
  return "CP" + std::to_string(page);
}

}  // namespace ordwell
