#include "snirf_read/snirf_file.h"

namespace ordwell::snirf_read {

SnirfFile::SnirfFile(const std::string& path) : file_(path), root_(file_.root()) {}

Holds WhatHolds(const Group& g, const std::string& name) {
  switch (hdf5::KindOf(g.id(), g.path(), name)) {
    case hdf5::ObjectKind::kMissing:
      return Holds::kNothing;
    case hdf5::ObjectKind::kGroup:
      return Holds::kGroup;
    case hdf5::ObjectKind::kOther:
      return Holds::kOther;
    case hdf5::ObjectKind::kDataset:
      break;
  }
  const Dataset d(g, name);
  return d.IsNumeric() ? Holds::kNumbers : d.IsText() ? Holds::kTexts : Holds::kOther;
}

bool HasGroup(const Group& g, const std::string& name) {
  return hdf5::KindOf(g.id(), g.path(), name) == hdf5::ObjectKind::kGroup;
}

std::optional<Group> FindGroup(const Group& root, const std::string& path) {
  std::optional<Group> at;
  size_t from = path.find_first_not_of('/');
  while (from != std::string::npos) {
    const size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    const Group& parent = at ? *at : root;
    if (!HasGroup(parent, name)) return std::nullopt;
    Group next(parent, name);
    at = std::move(next);
    from = slash == std::string::npos ? slash : path.find_first_not_of('/', slash);
  }
  if (!at) return Group(root.id());
  return at;
}

std::optional<NumberArray> FindNumbers(const Group& g, const std::string& name, size_t limit) {
  if (hdf5::KindOf(g.id(), g.path(), name) == hdf5::ObjectKind::kMissing) return std::nullopt;
  const Dataset d(g, name);
  return NumberArray{d.dims(), d.Numbers(limit)};
}

std::optional<std::vector<std::string>> FindTexts(const Group& g, const std::string& name) {
  if (hdf5::KindOf(g.id(), g.path(), name) == hdf5::ObjectKind::kMissing) return std::nullopt;
  return Dataset(g, name).Texts();
}

// Each opens the dataset once: a file holds hundreds of these small fields.
std::optional<NumberArray> NumbersIfAny(const Group& g, const std::string& name, size_t limit) {
  if (hdf5::KindOf(g.id(), g.path(), name) != hdf5::ObjectKind::kDataset) return std::nullopt;
  const Dataset d(g, name);
  if (!d.IsNumeric()) return std::nullopt;
  return NumberArray{d.dims(), d.Numbers(limit)};
}

std::vector<std::string> TextsIfAny(const Group& g, const std::string& name) {
  if (hdf5::KindOf(g.id(), g.path(), name) != hdf5::ObjectKind::kDataset) return {};
  const Dataset d(g, name);
  if (!d.IsText()) return {};
  return d.Texts();
}

std::optional<std::string> FirstTextIfAny(const Group& g, const std::string& name) {
  std::vector<std::string> texts = TextsIfAny(g, name);
  if (texts.empty()) return std::nullopt;
  return texts.front();
}

}  // namespace ordwell::snirf_read
