#pragma once
// How a file is read on every system, over the system's own read call.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/file_system.h"

namespace ordwell {

// Up to `size` bytes into `into`; 0 at the end. Throws FileError.
using ReadCall = std::function<size_t(char* into, size_t size)>;

// The rest of the file. Sized by the file's size at opening, with one byte to spare:
// the read that meets the end then fits, instead of doubling a recording of a
// hundred megabytes only to see 0 bytes. A file that grows meanwhile still comes in
// whole.
std::string ReadToEnd(size_t sizeAtOpening, const ReadCall& read);

// Reads a regular file up to the size it had at opening, and names the file when it
// ends before (another program shortened it). Other files are read to their end.
class SizedReading {
 public:
  SizedReading(std::string path, bool regular, size_t sizeAtOpening)
      : path_(std::move(path)), regular_(regular), size_(sizeAtOpening) {}
  size_t Read(char* into, size_t size, const ReadCall& read);

 private:
  std::string path_;
  bool regular_;
  size_t size_;
  size_t read_ = 0;
};

// The InputFile of a system's open file (File: built from a path; ReadSome,
// Regular, Size), read within its size at opening.
template <typename File>
class SizedInputFile : public InputFile {
 public:
  explicit SizedInputFile(const std::string& path)
      : path_(path), file_(path_), sized_(path_, file_.Regular(), file_.Size()) {}
  size_t Read(char* into, size_t size) override {
    return sized_.Read(into, size, [this](char* to, size_t n) { return file_.ReadSome(to, n); });
  }

 private:
  std::string path_;
  File file_;
  SizedReading sized_;
};

}  // namespace ordwell
