#pragma once
// Reading a SNIRF file through the HDF5 C library: groups, strings and numbers as
// any writer stores them (scalar or one-element arrays, fixed or variable length
// strings, integers or floats), and a large 2-D dataset in blocks of rows.
#include <hdf5.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "converter/hdf5_handles.h"

namespace ordwell::look {

using H5Object = brenlow::Handle<H5Oclose>;

// Numbers of a dataset in the file's order, with its dimensions (none for a scalar).
struct NumberArray {
  std::vector<size_t> dims;
  std::vector<double> values;
};

class Hdf5File {
 public:
  // Throws a message naming the file when it is missing or no HDF5 file.
  explicit Hdf5File(const std::string& path);
  hid_t root() const { return file_.get(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  brenlow::FileHandle file_;
};

// True when `name` (relative to `location`, one level) is a group / a dataset.
bool HasGroup(hid_t location, const std::string& name);
bool HasDataset(hid_t location, const std::string& name);

// The names of the members of a group, in the file's (alphabetic) order.
std::vector<std::string> MemberNames(hid_t group);

// An open group or dataset; throws when there is none.
H5Object OpenObject(hid_t location, const std::string& name);

// Strings as text to show: UTF-8, at most about 60 characters (see Shortened).
std::optional<std::string> ReadString(hid_t location, const std::string& name);
std::vector<std::string> ReadStrings(hid_t location, const std::string& name);
std::optional<NumberArray> ReadNumbers(hid_t location, const std::string& name);
std::optional<double> ReadNumber(hid_t location, const std::string& name);

// A large dataset, opened with a chunk cache that holds a band of its chunks, so
// that reading it in blocks of rows decompresses every chunk once.
H5Object OpenLargeDataset(hid_t location, const std::string& name);

// The rows of a 2-D numeric dataset of `rows` x `columns` (stored so, or transposed:
// columns x rows), handed on in blocks of whole rows, row by row, each value a
// double. One pass; memory of one block.
using RowBlockSink = std::function<void(size_t firstRow, size_t rowCount, const double* values)>;
void ReadRowBlocks(hid_t dataset, size_t rows, size_t columns, bool transposed, const RowBlockSink& sink);

}  // namespace ordwell::look
