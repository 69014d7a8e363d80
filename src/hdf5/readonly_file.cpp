#include "hdf5/readonly_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordwell::hdf5 {
namespace {

// Closes the descriptor however the opening ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The name under which HDF5 opens exactly the file of `fd`, so that nothing put in its
// place after the check is read; the path itself where the system has no such name.
std::string NameOfDescriptor(int fd, const std::string& path) {
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  struct stat byName, byFd;
  if (::stat(name.c_str(), &byName) == 0 && ::fstat(fd, &byFd) == 0 && byName.st_ino == byFd.st_ino &&
      byName.st_dev == byFd.st_dev)
    return name;
  return path;
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);  // failures come back as our own messages
  // Not blocking: opening a FIFO for reading would wait for a writer.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (d.fd < 0) throw OpenError(OpenFailure::kCannotOpen, std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st;
  if (::fstat(d.fd, &st) != 0)
    throw OpenError(OpenFailure::kCannotOpen, std::string("cannot be opened: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw OpenError(OpenFailure::kNotRegular, "is a folder, not a file");
  if (!S_ISREG(st.st_mode)) throw OpenError(OpenFailure::kNotRegular, "is not a regular file");
  const std::string name = NameOfDescriptor(d.fd, path);
  if (H5Fis_hdf5(name.c_str()) <= 0) throw OpenError(OpenFailure::kNotHdf5, "is not an HDF5 file");
  brenlow::Handle<H5Pclose> access(H5Pcreate(H5P_FILE_ACCESS), "file access");
  // A reader takes no lock: the file may sit on a read-only or shared disk.
  H5Pset_file_locking(access.get(), false, true);
  const hid_t id = H5Fopen(name.c_str(), H5F_ACC_RDONLY, access.get());
  if (id < 0) throw OpenError(OpenFailure::kRefused, "HDF5 cannot open it");
  file_ = brenlow::FileHandle(id, path);
}

}  // namespace ordwell::hdf5
