#pragma once
// Texts are UTF-8 inside the tool; the wide-character Windows calls take UTF-16.
#include <string>
#include <string_view>

namespace ordwell::win32 {

std::wstring Wide(std::string_view utf8);
std::string Narrow(std::wstring_view wide);  // a lone surrogate becomes U+FFFD

}  // namespace ordwell::win32
