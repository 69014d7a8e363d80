#include "look/hdf5_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "look/utf8_text.h"
#include "util/errors.h"

namespace ordwell::look {
namespace {

template <typename H>
H Checked(hid_t id, const std::string& what) {
  if (id < 0) throw FileError("HDF5 could not read " + what);
  return H(id, what);
}

std::vector<size_t> Dimensions(hid_t space) {
  const int rank = H5Sget_simple_extent_ndims(space);
  if (rank <= 0) return {};
  std::vector<hsize_t> dims(static_cast<size_t>(rank));
  H5Sget_simple_extent_dims(space, dims.data(), nullptr);
  return std::vector<size_t>(dims.begin(), dims.end());
}

size_t ElementCount(const std::vector<size_t>& dims) {
  size_t n = 1;
  for (size_t d : dims) n *= d;
  return n;
}

// A stored string as text to show: without the padding of a fixed length, in UTF-8,
// a long one cut to its first characters and its length.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
  return Shortened(ValidUtf8(text));
}

herr_t CollectName(hid_t, const char* name, const H5L_info_t*, void* data) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(name);
  return 0;
}

bool HasObjectOfType(hid_t location, const std::string& name, H5O_type_t type) {
  if (name.empty() || name.find('/') != std::string::npos) return false;
  if (H5Lexists(location, name.c_str(), H5P_DEFAULT) <= 0) return false;
  H5O_info_t info;
  if (H5Oget_info_by_name(location, name.c_str(), &info, H5P_DEFAULT) < 0) return false;
  return info.type == type;
}

}  // namespace

Hdf5File::Hdf5File(const std::string& path) : path_(path) {
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);  // failures come back as our own messages
  if (H5Fis_hdf5(path.c_str()) <= 0) {
    FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) throw FileError(Located(path, std::string("cannot be opened: ") + std::strerror(errno)));
    std::fclose(probe);
    throw FileError(Located(path, "is not an HDF5 file, so not a SNIRF file"));
  }
  const hid_t id = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (id < 0) throw FileError(Located(path, "HDF5 cannot open it"));
  file_ = brenlow::FileHandle(id, path);
}

bool HasGroup(hid_t location, const std::string& name) { return HasObjectOfType(location, name, H5O_TYPE_GROUP); }
bool HasDataset(hid_t location, const std::string& name) { return HasObjectOfType(location, name, H5O_TYPE_DATASET); }

std::vector<std::string> MemberNames(hid_t group) {
  std::vector<std::string> names;
  H5Literate(group, H5_INDEX_NAME, H5_ITER_INC, nullptr, CollectName, &names);
  return names;
}

H5Object OpenObject(hid_t location, const std::string& name) {
  return Checked<H5Object>(H5Oopen(location, name.c_str(), H5P_DEFAULT), name);
}

H5Object OpenLargeDataset(hid_t location, const std::string& name) {
  constexpr size_t kCacheBytes = size_t{64} << 20;
  constexpr size_t kCacheSlots = 12421;  // a prime, as HDF5 advises, well above the chunks cached
  brenlow::Handle<H5Pclose> access = Checked<brenlow::Handle<H5Pclose>>(H5Pcreate(H5P_DATASET_ACCESS), name);
  H5Pset_chunk_cache(access.get(), kCacheSlots, kCacheBytes, 1.0);
  return Checked<H5Object>(H5Dopen2(location, name.c_str(), access.get()), name);
}

// Rows per block: about 4 MB, and for a dataset stored in chunks a whole number of
// chunk rows, so that no chunk is read for two blocks.
size_t BlockRows(hid_t dataset, size_t columns, bool transposed) {
  size_t rows = std::max<size_t>(1, (size_t{1} << 19) / columns);
  const hid_t plist = H5Dget_create_plist(dataset);
  if (plist < 0) return rows;
  hsize_t chunk[2] = {0, 0};
  if (H5Pget_layout(plist) == H5D_CHUNKED && H5Pget_chunk(plist, 2, chunk) == 2) {
    const size_t chunkRows = transposed ? chunk[1] : chunk[0];
    if (chunkRows > 0) rows = std::max<size_t>(1, (rows + chunkRows - 1) / chunkRows) * chunkRows;
  }
  H5Pclose(plist);
  return rows;
}

std::vector<std::string> ReadStrings(hid_t location, const std::string& name) {
  if (!HasDataset(location, name)) return {};
  H5Object ds = OpenObject(location, name);
  brenlow::TypeHandle type = Checked<brenlow::TypeHandle>(H5Dget_type(ds.get()), name);
  if (H5Tget_class(type.get()) != H5T_STRING) return {};
  brenlow::SpaceHandle space = Checked<brenlow::SpaceHandle>(H5Dget_space(ds.get()), name);
  const size_t count = ElementCount(Dimensions(space.get()));
  std::vector<std::string> out;
  if (count == 0) return out;
  if (H5Tis_variable_str(type.get()) > 0) {
    brenlow::TypeHandle memory = Checked<brenlow::TypeHandle>(H5Tcopy(H5T_C_S1), name);
    H5Tset_size(memory.get(), H5T_VARIABLE);
    H5Tset_cset(memory.get(), H5Tget_cset(type.get()));
    std::vector<char*> texts(count, nullptr);
    if (H5Dread(ds.get(), memory.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, texts.data()) < 0)
      throw FileError("HDF5 could not read " + name);
    for (char* t : texts) out.push_back(t ? Trimmed(t) : std::string());
    H5Dvlen_reclaim(memory.get(), space.get(), H5P_DEFAULT, texts.data());
    return out;
  }
  const size_t size = H5Tget_size(type.get());
  brenlow::TypeHandle memory = Checked<brenlow::TypeHandle>(H5Tcopy(H5T_C_S1), name);
  H5Tset_size(memory.get(), size);
  H5Tset_strpad(memory.get(), H5T_STR_NULLPAD);  // a terminator would cost the last character
  std::string buffer(count * size, '\0');
  if (H5Dread(ds.get(), memory.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, buffer.data()) < 0)
    throw FileError("HDF5 could not read " + name);
  for (size_t i = 0; i < count; ++i) out.push_back(Trimmed(buffer.substr(i * size, size)));
  return out;
}

std::optional<std::string> ReadString(hid_t location, const std::string& name) {
  std::vector<std::string> texts = ReadStrings(location, name);
  if (texts.empty()) return std::nullopt;
  return texts.front();
}

std::optional<NumberArray> ReadNumbers(hid_t location, const std::string& name) {
  if (!HasDataset(location, name)) return std::nullopt;
  H5Object ds = OpenObject(location, name);
  brenlow::TypeHandle type = Checked<brenlow::TypeHandle>(H5Dget_type(ds.get()), name);
  const H5T_class_t kind = H5Tget_class(type.get());
  if (kind != H5T_INTEGER && kind != H5T_FLOAT) return std::nullopt;
  brenlow::SpaceHandle space = Checked<brenlow::SpaceHandle>(H5Dget_space(ds.get()), name);
  NumberArray array;
  array.dims = Dimensions(space.get());
  array.values.resize(ElementCount(array.dims));
  if (!array.values.empty() &&
      H5Dread(ds.get(), H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, array.values.data()) < 0)
    throw FileError("HDF5 could not read " + name);
  return array;
}

std::optional<double> ReadNumber(hid_t location, const std::string& name) {
  std::optional<NumberArray> array = ReadNumbers(location, name);
  if (!array || array->values.empty()) return std::nullopt;
  return array->values.front();
}

void ReadRowBlocks(hid_t dataset, size_t rows, size_t columns, bool transposed, const RowBlockSink& sink) {
  if (rows == 0 || columns == 0) return;
  brenlow::SpaceHandle file = Checked<brenlow::SpaceHandle>(H5Dget_space(dataset), "dataTimeSeries");
  const int rank = H5Sget_simple_extent_ndims(file.get());
  const size_t blockRows = BlockRows(dataset, columns, transposed);
  std::vector<double> block(blockRows * columns), turned;
  if (transposed) turned.resize(block.size());
  for (size_t first = 0; first < rows; first += blockRows) {
    const size_t count = std::min(blockRows, rows - first);
    hsize_t start[2] = {first, 0}, extent[2] = {count, columns};
    if (transposed) {
      start[0] = 0, start[1] = first;
      extent[0] = columns, extent[1] = count;
    }
    if (rank == 1) start[0] = first, extent[0] = count;
    if (H5Sselect_hyperslab(file.get(), H5S_SELECT_SET, start, nullptr, extent, nullptr) < 0)
      throw FileError("HDF5 could not select rows of dataTimeSeries");
    brenlow::SpaceHandle memory =
        Checked<brenlow::SpaceHandle>(H5Screate_simple(rank == 1 ? 1 : 2, extent, nullptr), "dataTimeSeries");
    double* target = transposed ? turned.data() : block.data();
    if (H5Dread(dataset, H5T_NATIVE_DOUBLE, memory.get(), file.get(), H5P_DEFAULT, target) < 0)
      throw FileError("HDF5 could not read rows " + std::to_string(first + 1) + " to " + std::to_string(first + count) +
                      " of dataTimeSeries");
    if (transposed)
      for (size_t c = 0; c < columns; ++c)
        for (size_t r = 0; r < count; ++r) block[r * columns + c] = turned[c * count + r];
    sink(first, count, block.data());
  }
}

}  // namespace ordwell::look
