#pragma once
// How a parent on Windows asks its converter to stop, where POSIX sends SIGTERM: an
// inheritable event whose handle the child finds in its environment.
#include <cstdint>
#include <string>

namespace ordwell {

std::string StopEventEnvironment(std::intptr_t event);

}  // namespace ordwell
