#pragma once
// One reading of SNIRF files for every reader (the BIDS sidecars, the pictures): the
// file opened safely, its groups found by name, its texts exactly as stored and its
// numbers with their shapes. What a reader makes of a missing or odd part is its own
// business; how a part is read is decided here once.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hdf5/readonly_file.h"
#include "hdf5/safe_objects.h"

namespace ordwell::snirf_read {

using hdf5::Dataset;
using hdf5::Group;

class SnirfFile {
 public:
  // Throws hdf5::OpenError (its message names no file).
  explicit SnirfFile(const std::string& path);
  const std::string& path() const { return file_.path(); }
  const Group& root() const { return root_; }

 private:
  hdf5::ReadOnlyFile file_;
  Group root_;
};

// Numbers of a dataset in the file's order, with its dimensions (none for a scalar).
struct NumberArray {
  std::vector<hsize_t> dims;
  std::vector<double> values;
};

// What a member of a group holds.
enum class Holds { kNothing, kGroup, kNumbers, kTexts, kOther };
Holds WhatHolds(const Group& g, const std::string& name);

bool HasGroup(const Group& g, const std::string& name);

// The group at `path` ("/nirs/probe"), following hard links only; nothing when a
// part of the path is missing or no group.
std::optional<Group> FindGroup(const Group& root, const std::string& path);

// A dataset's numbers; nothing when there is no such member, a ReadError when it holds
// something else or more values than a reader takes.
std::optional<NumberArray> FindNumbers(const Group& g, const std::string& name,
                                       size_t limit = hdf5::kMaxWholeValues);
// A dataset's texts as stored; nothing when there is no such member, a ReadError when
// it holds something else.
std::optional<std::vector<std::string>> FindTexts(const Group& g, const std::string& name);

// The lenient forms: nothing also when the member holds something else.
std::optional<NumberArray> NumbersIfAny(const Group& g, const std::string& name,
                                        size_t limit = hdf5::kMaxWholeValues);
std::optional<std::string> FirstTextIfAny(const Group& g, const std::string& name);
std::vector<std::string> TextsIfAny(const Group& g, const std::string& name);

}  // namespace ordwell::snirf_read
