#include "platform/program_arguments.h"

#include "platform/windows_api.h"
// After <windows.h>, which it needs.
#include <shellapi.h>

namespace ordwell {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    // The C runtime split the line its own way: its ANSI arguments are all there is.
    if (wide) ::LocalFree(wide);
    return argc > 0 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace ordwell
