#include "window/win32/wide_text.h"

#include "util/utf16_units.h"

namespace ordwell::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring Wide(std::string_view utf8) {
  const std::u16string units = ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string Narrow(std::wstring_view wide) {
  return FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace ordwell::win32
