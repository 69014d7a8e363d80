#include "platform/test_hold.h"

#include "platform/run_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ordwell {

void HoldForTestBefore(std::string_view fileName) {
  static const char* hold = std::getenv("ORDWELL_TEST_HOLD");
  if (hold == nullptr) return;
  const std::string_view text(hold);
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || text.substr(0, colon) != fileName) return;
  const std::string fifo(text.substr(colon + 1));
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  const std::string line = std::to_string(::getpid()) + "\n";
  if (::write(fd, line.data(), line.size()) < 0) return;
  WaitForStop();  // a section that must end together goes on after the stop
}

}  // namespace ordwell
