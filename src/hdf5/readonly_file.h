#pragma once
// An HDF5 file opened for reading only when it is a regular file: a FIFO, a device
// or a folder is refused before the library touches it (a FIFO would hang it, a
// device would feed it without end).
#include <hdf5.h>

#include <string>

#include "hdf5/hdf5_handles.h"
#include "util/errors.h"

namespace ordwell::hdf5 {

enum class OpenFailure {
  kCannotOpen,  // missing, no permission, ...
  kNotRegular,  // a FIFO, device, socket or folder
  kNotHdf5,     // a regular file without an HDF5 signature
  kRefused,     // HDF5 found a signature but cannot open the file
};

// A file that cannot be read; the message does not name the file (the caller does,
// in its own words).
struct OpenError : FileError {
  OpenError(OpenFailure f, const std::string& message) : FileError(message), failure(f) {}
  OpenFailure failure;
};

class ReadOnlyFile {
 public:
  // Throws OpenError.
  explicit ReadOnlyFile(const std::string& path);
  hid_t root() const { return file_.get(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  brenlow::FileHandle file_;
};

}  // namespace ordwell::hdf5
