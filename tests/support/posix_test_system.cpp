#include <cstdlib>
#include <sys/stat.h>

#include "support/test_system.h"

namespace ordwell::testing {

bool OnWindows() { return false; }

void SetEnvironment(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }

void UnsetEnvironment(const std::string& name) { ::unsetenv(name.c_str()); }

std::string NativePath(std::string relative) { return relative; }

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

}  // namespace ordwell::testing
