#include "hdf5/readonly_file.h"

#include "platform/held_file.h"

namespace ordwell::hdf5 {

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);  // failures come back as our own messages
  // Not blocking: opening a FIFO for reading would wait for a writer.
  std::string reason;
  const std::unique_ptr<HeldFile> held = HoldFile(path, reason);
  if (!held) throw OpenError(OpenFailure::kCannotOpen, "cannot be opened: " + reason);
  if (held->kind() == HeldFile::Kind::kFolder) throw OpenError(OpenFailure::kNotRegular, "is a folder, not a file");
  if (held->kind() != HeldFile::Kind::kRegular) throw OpenError(OpenFailure::kNotRegular, "is not a regular file");
  const std::string name = held->NameForOpening();
  if (H5Fis_hdf5(name.c_str()) <= 0) throw OpenError(OpenFailure::kNotHdf5, "is not an HDF5 file");
  brenlow::Handle<H5Pclose> access(H5Pcreate(H5P_FILE_ACCESS), "file access");
  // A reader takes no lock: the file may sit on a read-only or shared disk.
  H5Pset_file_locking(access.get(), false, true);
  const hid_t id = H5Fopen(name.c_str(), H5F_ACC_RDONLY, access.get());
  if (id < 0) throw OpenError(OpenFailure::kRefused, "HDF5 cannot open it");
  file_ = brenlow::FileHandle(id, path);
}

}  // namespace ordwell::hdf5
