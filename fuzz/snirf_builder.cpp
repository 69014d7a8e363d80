#include "snirf_builder.h"

#include <hdf5.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "hdf5/hdf5_handles.h"

namespace ordwell::fuzz {
namespace {

constexpr size_t kMaxStored = size_t{1} << 16;  // values written per dataset
constexpr hsize_t kMaxDeclared = hsize_t{1} << 40;

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// "3x2" as dimensions; "-" a scalar; false when not a shape.
bool Dims(const std::string& text, std::vector<hsize_t>& dims, hsize_t limit) {
  dims.clear();
  if (text == "-") return true;
  for (const std::string& d : Split(text, 'x')) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(d.c_str(), &end, 10);
    if (d.empty() || *end != '\0' || n > limit || dims.size() == 4) return false;
    dims.push_back(n);
  }
  return !dims.empty();
}

size_t Count(const std::vector<hsize_t>& dims) {
  size_t n = 1;
  for (hsize_t d : dims) n *= static_cast<size_t>(d);
  return n;
}

hid_t TypeNamed(const std::string& name) {
  if (name == "f8") return H5Tcopy(H5T_NATIVE_DOUBLE);
  if (name == "f4") return H5Tcopy(H5T_NATIVE_FLOAT);
  if (name == "i4") return H5Tcopy(H5T_NATIVE_INT32);
  if (name == "i1") return H5Tcopy(H5T_NATIVE_INT8);
  if (name == "u1") return H5Tcopy(H5T_NATIVE_UINT8);
  if (name.empty() || (name[0] != 's' && name[0] != 'S')) return -1;
  const hid_t t = H5Tcopy(H5T_C_S1);
  const size_t fixed = name[0] == 'S' ? std::strtoul(name.c_str() + 1, nullptr, 10) : 0;
  if (name[0] == 's' || fixed > 0) H5Tset_size(t, name[0] == 's' ? H5T_VARIABLE : std::min<size_t>(fixed, 4096));
  return t;
}

hid_t Space(const std::vector<hsize_t>& dims, const std::vector<hsize_t>* max = nullptr) {
  if (dims.empty()) return H5Screate(H5S_SCALAR);
  return H5Screate_simple(static_cast<int>(dims.size()), dims.data(), max ? max->data() : nullptr);
}

// Parents of `path` as groups, so that one line can place a dataset anywhere.
hid_t LinkCreation() {
  const hid_t p = H5Pcreate(H5P_LINK_CREATE);
  H5Pset_create_intermediate_group(p, 1);
  return p;
}

void Write(hid_t set, hid_t type, const std::string& typeName, size_t count, const std::string& valueText) {
  std::vector<std::string> values = Split(valueText, ',');
  if (values.empty()) values.push_back("0");
  if (typeName[0] == 's') {
    std::vector<const char*> texts(count);
    for (size_t i = 0; i < count; ++i) texts[i] = values[i % values.size()].c_str();
    H5Dwrite(set, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, texts.data());
  } else if (typeName[0] == 'S') {
    const size_t size = H5Tget_size(type);
    std::string bytes(count * size, '\0');
    for (size_t i = 0; i < count; ++i) bytes.replace(i * size, size, values[i % values.size()].substr(0, size));
    bytes.resize(count * size, '\0');
    H5Dwrite(set, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, bytes.data());
  } else {
    std::vector<double> numbers(count);
    for (size_t i = 0; i < count; ++i) numbers[i] = std::strtod(values[i % values.size()].c_str(), nullptr);
    H5Dwrite(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, numbers.data());
  }
}

void BuildLine(hid_t file, const std::vector<std::string>& f) {
  using brenlow::Handle;
  if (f.size() < 2 || f[1].empty() || f[1][0] != '/') return;
  const char* path = f[1].c_str();
  Handle<H5Pclose> links(LinkCreation(), "links");
  if (f[0] == "g") {
    Handle<H5Gclose>(H5Gcreate2(file, path, links.get(), H5P_DEFAULT, H5P_DEFAULT), path);
  } else if (f[0] == "x" && f.size() >= 4) {
    H5Lcreate_external(f[2].c_str(), f[3].c_str(), file, path, links.get(), H5P_DEFAULT);
  } else if (f[0] == "l" && f.size() >= 3) {
    H5Lcreate_soft(f[2].c_str(), file, path, links.get(), H5P_DEFAULT);
  } else if ((f[0] == "d" && f.size() >= 4) || (f[0] == "e" && f.size() >= 5)) {
    std::vector<hsize_t> dims, chunk;
    const bool declared = f[0] == "e";
    if (!Dims(f[3], dims, declared ? kMaxDeclared : kMaxStored)) return;
    if (!declared && Count(dims) > kMaxStored) return;
    const hid_t typeId = TypeNamed(f[2]);
    if (typeId < 0) return;
    Handle<H5Tclose> type(typeId, "type");
    Handle<H5Pclose> create(H5Pcreate(H5P_DATASET_CREATE), "create");
    if (declared) {
      if (!Dims(f[4], chunk, kMaxStored) || chunk.size() != dims.size() || Count(chunk) > kMaxStored) return;
      for (hsize_t c : chunk)
        if (c == 0) return;
      H5Pset_chunk(create.get(), static_cast<int>(chunk.size()), chunk.data());
    }
    Handle<H5Sclose> space(Space(dims), "space");
    Handle<H5Dclose> set(H5Dcreate2(file, path, type.get(), space.get(), links.get(), create.get(), H5P_DEFAULT),
                         path);
    if (!declared && Count(dims) > 0) Write(set.get(), type.get(), f[2], Count(dims), f.size() > 4 ? f[4] : "");
  } else if (f[0] == "z" && f.size() >= 4) {
    std::vector<hsize_t> dims, chunk;
    if (!Dims(f[2], dims, kMaxStored) || Count(dims) > kMaxStored || !Dims(f[3], chunk, kMaxStored) ||
        chunk.size() != dims.size() || Count(chunk) > kMaxStored || Count(dims) == 0)
      return;
    for (hsize_t c : chunk)
      if (c == 0) return;
    Handle<H5Pclose> create(H5Pcreate(H5P_DATASET_CREATE), "create");
    H5Pset_chunk(create.get(), static_cast<int>(chunk.size()), chunk.data());
    H5Pset_deflate(create.get(), 6);
    Handle<H5Sclose> space(Space(dims), "space");
    Handle<H5Dclose> set(
        H5Dcreate2(file, path, H5T_NATIVE_DOUBLE, space.get(), links.get(), create.get(), H5P_DEFAULT), path);
    Write(set.get(), H5T_NATIVE_DOUBLE, "f8", Count(dims), f.size() > 4 ? f[4] : "");
  }
}

}  // namespace

void BuildSnirf(std::string_view text, const std::string& path) {
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  brenlow::FileHandle file(H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT), path);
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; in >> f;) fields.push_back(f);
    try {
      BuildLine(file.get(), fields);
    } catch (const std::exception&) {
      // a line HDF5 would not build: left out, as the fuzzer may well write one
    }
  }
}

}  // namespace ordwell::fuzz
