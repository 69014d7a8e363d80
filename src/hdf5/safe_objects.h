#pragma once
// Groups and datasets of one HDF5 file, reached only through its own hard links, and
// datasets opened only when their values are stored in this file, in the amount they
// declare: no external link, external raw storage or virtual dataset is followed, no
// chunk larger than a reader can hold is accepted. Every refusal names the object.
#include <hdf5.h>

#include <cstddef>
#include <string>
#include <vector>

#include "hdf5/hdf5_handles.h"
#include "hdf5/read_limits.h"
#include "util/errors.h"

namespace ordwell::hdf5 {

// A refusal or a failed read; the message starts with the object's path in the file.
struct ReadError : FileError {
  using FileError::FileError;
};

enum class ObjectKind { kMissing, kGroup, kDataset, kOther };

// What `name` (one level, no '/') is under `location`, whose path is `where`.
// Throws ReadError when it is a link this reader does not follow.
ObjectKind KindOf(hid_t location, const std::string& where, const std::string& name);

// The names of a group's members in the file's (name) order.
std::vector<std::string> MemberNames(hid_t group, const std::string& where);

// `where` joined with `name`: "/nirs" and "data1" give "/nirs/data1".
std::string ChildPath(const std::string& where, const std::string& name);

class Group {
 public:
  // The root group of an open file.
  explicit Group(hid_t file);
  // Throws ReadError when `name` is no group reached by a hard link.
  Group(const Group& parent, const std::string& name);
  hid_t id() const { return handle_.get(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  brenlow::GroupHandle handle_;
};

class Dataset {
 public:
  // Throws ReadError when `name` is no dataset reached by a hard link, or its values
  // are kept elsewhere, in chunks too large, or not stored as declared.
  Dataset(const Group& parent, const std::string& name);
  hid_t id() const { return handle_.get(); }
  const std::string& path() const { return path_; }
  const std::vector<hsize_t>& dims() const { return dims_; }  // none for a scalar
  size_t count() const { return count_; }                    // values in all
  bool IsNumeric() const { return class_ == H5T_INTEGER || class_ == H5T_FLOAT; }
  bool IsText() const { return class_ == H5T_STRING; }
  // The extent of a chunk along dimension `d`; 0 when not stored in chunks.
  hsize_t ChunkExtent(size_t d) const { return d < chunk_.size() ? chunk_[d] : 0; }

  // Every value as a double, in the file's order; refused beyond `limit` values.
  std::vector<double> Numbers(size_t limit = kMaxWholeValues) const;
  // The values of the block at `start` of `extent` (one entry per dimension), row by
  // row into `into`, which holds the product of `extent` doubles.
  void NumbersOfBlock(const std::vector<hsize_t>& start, const std::vector<hsize_t>& extent, double* into) const;
  // Every text as stored (a fixed-length text without its padding), bytes as they are.
  std::vector<std::string> Texts() const;

 private:
  void CheckStorage(hid_t create);
  void CheckStoredAsDeclared(hid_t create);
  [[noreturn]] void Refuse(const std::string& what) const;

  std::string path_;
  brenlow::DatasetHandle handle_;
  brenlow::TypeHandle type_;
  std::vector<hsize_t> dims_, chunk_;
  size_t count_ = 0;
  H5T_class_t class_ = H5T_NO_CLASS;
  size_t typeSize_ = 0;
  bool variableText_ = false;
};

}  // namespace ordwell::hdf5
