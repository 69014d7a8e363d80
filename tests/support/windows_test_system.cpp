#include <cstdlib>

#include "support/test_system.h"

namespace ordwell::testing {

bool OnWindows() { return true; }

void SetEnvironment(const std::string& name, const std::string& value) { ::_putenv_s(name.c_str(), value.c_str()); }

void UnsetEnvironment(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

std::string NativePath(std::string relative) {
  for (char& c : relative)
    if (c == '/') c = '\\';
  return relative;
}

bool MakeFifo(const std::string&) { return false; }

}  // namespace ordwell::testing
