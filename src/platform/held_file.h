#pragma once
// A file held open for reading while it is looked at: opened without waiting (a FIFO
// given by mistake never blocks the run), so that what is checked is what is read.
#include <cstddef>
#include <memory>
#include <string>

namespace ordwell {

class HeldFile {
 public:
  enum class Kind { kRegular, kFolder, kOther };
  virtual ~HeldFile() = default;
  virtual Kind kind() const = 0;
  // Up to `size` bytes from where reading stands; 0 at the end or on an error.
  virtual size_t ReadSome(char* into, size_t size) = 0;
  // A name under which a library opens exactly this file while it is held, so that
  // nothing put in its place after the check is read ("/proc/self/fd/N" on Linux,
  // the path itself where the system has no such name).
  virtual std::string NameForOpening() const = 0;
};

// The file, or nullptr with the system's reason in `reason`.
std::unique_ptr<HeldFile> HoldFile(const std::string& path, std::string& reason);

}  // namespace ordwell
