#include "hdf5/safe_objects.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "hdf5/checked_count.h"

namespace ordwell::hdf5 {
namespace {

constexpr size_t kMaxMembers = size_t{1} << 20;

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ReadError(where + " " + what); }

herr_t CollectName(hid_t, const char* name, const H5L_info_t*, void* data) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(name);
  return 0;
}

std::string Number(size_t n) { return std::to_string(n); }

struct TextAllocation {
  size_t bytes = 0;
  bool refused = false;
};

void* AllocateText(size_t size, void* info) {
  auto* budget = static_cast<TextAllocation*>(info);
  if (size > kMaxTextBytes - budget->bytes) {
    budget->refused = true;
    return nullptr;
  }
  budget->bytes += size;
  return std::malloc(size);
}

void FreeText(void* text, void*) { std::free(text); }

// The library converts (integers to doubles, another byte order) through a buffer of
// a whole MiB by default, allocated and cleared on every read: for the many small
// index arrays of a file that clearing cost more than everything else read.
constexpr size_t kMaxConversionBytes = size_t{1} << 20;

brenlow::Handle<H5Pclose> TransferFor(size_t values, size_t typeSize, const std::string& path) {
  brenlow::Handle<H5Pclose> transfer(H5Pcreate(H5P_DATASET_XFER), path);
  const size_t perValue = std::max(typeSize, sizeof(double));
  const size_t bytes = values < kMaxConversionBytes / perValue ? std::max<size_t>(64, values * perValue)
                                                               : kMaxConversionBytes;
  if (H5Pset_buffer(transfer.get(), bytes, nullptr, nullptr) < 0) brenlow::Hdf5Failed(path + " cannot be read");
  return transfer;
}

}  // namespace

std::string ChildPath(const std::string& where, const std::string& name) {
  return where.empty() || where == "/" ? "/" + name : where + "/" + name;
}

ObjectKind KindOf(hid_t location, const std::string& where, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return ObjectKind::kMissing;
  if (H5Lexists(location, name.c_str(), H5P_DEFAULT) <= 0) return ObjectKind::kMissing;
  const std::string path = ChildPath(where, name);
  H5L_info_t link;
  if (H5Lget_info(location, name.c_str(), &link, H5P_DEFAULT) < 0) Fail(path, "cannot be read");
  if (link.type == H5L_TYPE_EXTERNAL) Fail(path, "is a link to another file, which is not read");
  if (link.type != H5L_TYPE_HARD) Fail(path, "is a link, which is not followed");
  H5O_info_t info;
  // Only the object's type: the full information counts its attributes, which costs
  // more than the rest of a small field's reading.
  if (H5Oget_info_by_name2(location, name.c_str(), &info, H5O_INFO_BASIC, H5P_DEFAULT) < 0)
    Fail(path, "cannot be read");
  if (info.type == H5O_TYPE_GROUP) return ObjectKind::kGroup;
  if (info.type == H5O_TYPE_DATASET) return ObjectKind::kDataset;
  return ObjectKind::kOther;
}

std::vector<std::string> MemberNames(hid_t group, const std::string& where) {
  H5G_info_t info;
  if (H5Gget_info(group, &info) < 0) Fail(where, "cannot be read");
  if (info.nlinks > kMaxMembers) Fail(where, "has " + Number(info.nlinks) + " members, more than " + Number(kMaxMembers));
  std::vector<std::string> names;
  if (H5Literate(group, H5_INDEX_NAME, H5_ITER_INC, nullptr, CollectName, &names) < 0)
    Fail(where, "cannot be read");
  return names;
}

Group::Group(hid_t file) : path_("/") {
  const hid_t id = H5Gopen2(file, "/", H5P_DEFAULT);
  if (id < 0) Fail("/", "cannot be read");
  handle_ = brenlow::GroupHandle(id, "/");
}

// Checks that `name` under `parent` is an object of the kind wanted, reached by a hard link.
void RequireKind(const Group& parent, const std::string& name, ObjectKind wanted, const char* noun) {
  const ObjectKind kind = KindOf(parent.id(), parent.path(), name);
  if (kind == ObjectKind::kMissing) Fail(ChildPath(parent.path(), name), "is missing");
  if (kind != wanted) Fail(ChildPath(parent.path(), name), std::string("is not a ") + noun);
}

Group::Group(const Group& parent, const std::string& name) : path_(ChildPath(parent.path(), name)) {
  RequireKind(parent, name, ObjectKind::kGroup, "group");
  const hid_t id = H5Gopen2(parent.id(), name.c_str(), H5P_DEFAULT);
  if (id < 0) Fail(path_, "cannot be opened");
  handle_ = brenlow::GroupHandle(id, path_);
}

Dataset::Dataset(const Group& parent, const std::string& name) : path_(ChildPath(parent.path(), name)) {
  RequireKind(parent, name, ObjectKind::kDataset, "dataset");
  const hid_t id = H5Dopen2(parent.id(), name.c_str(), H5P_DEFAULT);
  if (id < 0) Fail(path_, "cannot be opened");
  handle_ = brenlow::DatasetHandle(id, path_);
  const hid_t type = H5Dget_type(id);
  if (type < 0) Refuse("has a type that cannot be read");
  type_ = brenlow::TypeHandle(type, path_);
  class_ = H5Tget_class(type);
  typeSize_ = H5Tget_size(type);
  variableText_ = class_ == H5T_STRING && H5Tis_variable_str(type) > 0;

  const hid_t space = H5Dget_space(id);
  if (space < 0) Refuse("has a shape that cannot be read");
  brenlow::SpaceHandle spaceHandle(space, path_);
  const H5S_class_t shape = H5Sget_simple_extent_type(space);
  if (shape == H5S_NULL) {
    count_ = 0;
  } else {
    const int rank = H5Sget_simple_extent_ndims(space);
    if (rank < 0 || shape != (rank == 0 ? H5S_SCALAR : H5S_SIMPLE)) Refuse("has a shape that cannot be read");
    dims_.assign(static_cast<size_t>(rank), 0);
    if (rank > 0 && H5Sget_simple_extent_dims(space, dims_.data(), nullptr) < 0)
      Refuse("has a shape that cannot be read");
    const std::optional<size_t> count = CheckedCount(dims_);
    if (!count) Refuse("declares more values than can be counted");
    count_ = *count;
  }
  const hid_t create = H5Dget_create_plist(id);
  if (create < 0) Refuse("has a layout that cannot be read");
  brenlow::Handle<H5Pclose> createHandle(create, path_);
  CheckStorage(create);
  if (count_ > 0 && !variableText_) CheckStoredAsDeclared(create);
}

void Dataset::Refuse(const std::string& what) const { Fail(path_, what); }

// Values kept outside this file are not read: raw storage in other files (which may
// name any file of the machine) and virtual datasets (made of other files' datasets).
void Dataset::CheckStorage(hid_t create) {
  if (H5Pget_external_count(create) != 0) Refuse("keeps its values in another file, which is not read");
  const H5D_layout_t layout = H5Pget_layout(create);
  if (layout == H5D_VIRTUAL) Refuse("is a virtual dataset made of other datasets, which are not read");
  if (layout != H5D_CHUNKED) return;
  const int rank = H5Pget_chunk(create, 0, nullptr);
  if (rank < 1 || static_cast<size_t>(rank) != dims_.size()) Refuse("has chunks that cannot be read");
  chunk_.assign(static_cast<size_t>(rank), 0);
  H5Pget_chunk(create, rank, chunk_.data());
  std::optional<size_t> chunkBytes = CheckedCount(chunk_);
  if (chunkBytes) chunkBytes = CheckedProduct(*chunkBytes, std::max<size_t>(typeSize_, 1));
  if (!chunkBytes || *chunkBytes > kMaxChunkBytes)
    Refuse("is stored in chunks of more than " + Number(kMaxChunkBytes) + " bytes, which are not read");
}

// A dataset that declares more than it stores would be read as fill values; one that
// stores far less than it declares is a decompression bomb.
void Dataset::CheckStoredAsDeclared(hid_t create) {
  const std::optional<size_t> declared = CheckedProduct(count_, typeSize_);
  if (!declared) Refuse("declares more values than can be counted");
  const size_t stored = H5Dget_storage_size(handle_.get());
  const std::string claim = "declares " + Number(count_) + " values but stores ";
  if (!chunk_.empty()) {
    std::optional<size_t> needed = 1;
    for (size_t d = 0; d < dims_.size() && needed; ++d)
      needed = CheckedProduct(*needed, static_cast<size_t>((dims_[d] + chunk_[d] - 1) / chunk_[d]));
    hsize_t allocated = 0;
    brenlow::SpaceHandle space(H5Dget_space(handle_.get()), path_);
    if (!needed || H5Dget_num_chunks(handle_.get(), space.get(), &allocated) < 0) Refuse("has chunks that cannot be read");
    if (allocated < *needed)
      Refuse(claim + "only " + Number(allocated) + " of its " + Number(*needed) + " chunks");
  }
  const int filters = H5Pget_nfilters(create);
  if (filters <= 0) {
    if (stored < *declared) Refuse(claim + "only " + Number(stored) + " of their " + Number(*declared) + " bytes");
    return;
  }
  if (stored == 0) Refuse(claim + "none of them");
  if (*declared >= kCompressionCheckedFrom && *declared / stored > kMaxCompression)
    Refuse("is compressed more than " + Number(kMaxCompression) + " to 1 (" + Number(stored) + " bytes for " +
           Number(*declared) + "), which is not read");
}

std::vector<double> Dataset::Numbers(size_t limit) const {
  if (!IsNumeric()) Refuse("holds no numbers");
  if (count_ > limit) Refuse("declares " + Number(count_) + " values, more than the " + Number(limit) + " read");
  std::vector<double> values(count_);
  if (count_ == 0) return values;
  const brenlow::Handle<H5Pclose> transfer = TransferFor(count_, typeSize_, path_);
  if (H5Dread(handle_.get(), H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, transfer.get(), values.data()) < 0)
    Refuse("cannot be read as numbers");
  return values;
}

void Dataset::NumbersOfBlock(const std::vector<hsize_t>& start, const std::vector<hsize_t>& extent,
                             double* into) const {
  if (!IsNumeric()) Refuse("holds no numbers");
  if (start.size() != dims_.size() || extent.size() != dims_.size() || dims_.empty())
    Refuse("is not read in blocks of that shape");
  for (size_t d = 0; d < dims_.size(); ++d)
    if (start[d] > dims_[d] || extent[d] > dims_[d] - start[d]) Refuse("has no such block");
  const hid_t fileSpace = H5Dget_space(handle_.get());
  if (fileSpace < 0) Refuse("cannot be read");
  brenlow::SpaceHandle file(fileSpace, path_);
  if (H5Sselect_hyperslab(fileSpace, H5S_SELECT_SET, start.data(), nullptr, extent.data(), nullptr) < 0)
    Refuse("cannot be read in blocks");
  brenlow::SpaceHandle memory(H5Screate_simple(static_cast<int>(extent.size()), extent.data(), nullptr), path_);
  const std::optional<size_t> values = CheckedCount(extent);
  const brenlow::Handle<H5Pclose> transfer = TransferFor(values.value_or(kMaxConversionBytes), typeSize_, path_);
  if (H5Dread(handle_.get(), H5T_NATIVE_DOUBLE, memory.get(), fileSpace, transfer.get(), into) < 0)
    Refuse("cannot be read as numbers");
}

std::vector<std::string> Dataset::Texts() const {
  if (!IsText()) Refuse("holds no text");
  std::vector<std::string> texts;
  if (count_ == 0) return texts;
  if (count_ > kMaxWholeValues) Refuse("declares " + Number(count_) + " texts, more than the " + Number(kMaxWholeValues) + " read");
  brenlow::SpaceHandle space(H5Dget_space(handle_.get()), path_);
  if (variableText_) {
    brenlow::TypeHandle memory(H5Tcopy(H5T_C_S1), path_);
    H5Tset_size(memory.get(), H5T_VARIABLE);
    H5Tset_cset(memory.get(), H5Tget_cset(type_.get()));
    // The library allocates each text as long as the file says: the allocator counts
    // and refuses beyond the budget, so the read fails instead of the machine.
    TextAllocation budget;
    brenlow::Handle<H5Pclose> transfer(H5Pcreate(H5P_DATASET_XFER), path_);
    H5Pset_vlen_mem_manager(transfer.get(), AllocateText, &budget, FreeText, &budget);
    std::vector<char*> pointers(count_, nullptr);
    const herr_t read = H5Dread(handle_.get(), memory.get(), H5S_ALL, H5S_ALL, transfer.get(), pointers.data());
    if (read >= 0)
      for (char* p : pointers) texts.emplace_back(p ? p : "");
    H5Dvlen_reclaim(memory.get(), space.get(), transfer.get(), pointers.data());
    if (budget.refused) Refuse("holds more than " + Number(kMaxTextBytes) + " bytes of text, which are not read");
    if (read < 0) Refuse("cannot be read as text");
    return texts;
  }
  const std::optional<size_t> bytes = CheckedProduct(count_, typeSize_);
  if (!bytes || *bytes > kMaxTextBytes)
    Refuse("holds more than " + Number(kMaxTextBytes) + " bytes of text, which are not read");
  // Read as stored (a terminator of our own would cost the last character), then the
  // padding taken off as the type says it was put on.
  brenlow::TypeHandle memory(H5Tcopy(type_.get()), path_);
  const H5T_str_t pad = H5Tget_strpad(type_.get());
  H5Tset_strpad(memory.get(), pad == H5T_STR_SPACEPAD ? H5T_STR_SPACEPAD : H5T_STR_NULLPAD);
  std::string buffer(*bytes, '\0');
  if (H5Dread(handle_.get(), memory.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, buffer.data()) < 0)
    Refuse("cannot be read as text");
  for (size_t i = 0; i < count_; ++i) {
    std::string text = buffer.substr(i * typeSize_, typeSize_);
    if (pad == H5T_STR_SPACEPAD) {
      text.erase(text.find_last_not_of(' ') + 1);
    } else {
      text.resize(std::min(text.find('\0'), text.size()));
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace ordwell::hdf5
