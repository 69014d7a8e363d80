#pragma once
// The long files of a conversion (the set's data.csv, the SNIRF file and its copies)
// are written or read once, front to back. Behind the place where the program is,
// their pages go back to the system once they are on disk: a recording of gigabytes
// then does not fill the memory with them, and where memory that was handed back is
// dear to get again (virtual machines), the same few pages serve the whole file.
// Nothing waits for the disk: the work runs beside the program, and a page not yet
// written stays cached as it would without this.
#include <cstdint>
#include <memory>

namespace ordwell {

class DropBehind {
 public:
  virtual ~DropBehind() = default;
  // Nothing before `offset` is read or written again through this file.
  virtual void Passed(uint64_t offset) = 0;
};

// For a file descriptor of the C library that stays open while the object lives;
// `from` is where the long part of the file starts. The first 64 MiB of that part
// are left to the system: the next reader of a file that is read again soon (the set
// by the converter, the converter's SNIRF file by the copy) finds them cached, and
// the files of a recording of usual length are not touched at all. Where the
// system's cache decides alone (Windows), it does nothing.
std::unique_ptr<DropBehind> StartDropBehind(int descriptor, uint64_t from);

}  // namespace ordwell
