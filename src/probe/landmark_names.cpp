#include "probe/landmark_names.h"

#include <algorithm>
#include <cctype>

#include "util/errors.h"

namespace ordwell {
namespace {

constexpr size_t kLeftOrRight[] = {2, 3};  // the preauricular pair of the scale

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The side a file's own name gives a preauricular point: 'L', 'R' or 0 for none.
char SideNamed(const std::string& name) {
  const std::string lower = Lower(name);
  for (const char* left : {"al", "lpa", "a1", "left"})
    if (lower == left) return 'L';
  for (const char* right : {"ar", "rpa", "a2", "right"})
    if (lower == right) return 'R';
  return 0;
}

bool IsNasion(const std::string& name) {
  const std::string lower = Lower(name);
  return lower == "nz" || lower == "nasion";
}

// Readers key the landmarks by name, so a name given twice would hide a landmark: a
// later one (or any one named like the ears named by side) takes its place's name.
LandmarkNames Unique(LandmarkNames named, bool earsBySide = false) {
  std::vector<std::string> seen;
  if (earsBySide)
    for (size_t k : kLeftOrRight) seen.push_back(Lower(named.names[k]));
  for (size_t k = 0; k < named.names.size(); ++k) {
    if (earsBySide && (k == kLeftOrRight[0] || k == kLeftOrRight[1])) continue;
    std::string lower = Lower(named.names[k]);
    if (std::find(seen.begin(), seen.end(), lower) != seen.end()) {
      named.names[k] = "L" + std::to_string(k + 1);
      lower = Lower(named.names[k]);
    }
    seen.push_back(lower);
  }
  return named;
}

}  // namespace

LandmarkNames NameLandmarks(const std::vector<std::string_view>& fileNames, const std::vector<double>& x,
                            const std::string& path, const std::vector<long>& lines) {
  LandmarkNames result;
  for (size_t k = 0; k < fileNames.size(); ++k) {
    std::string name = Trimmed(fileNames[k]);
    if (IsNasion(name)) name = "Nasion";
    if (name.empty()) name = "L" + std::to_string(k + 1);
    result.names.push_back(std::move(name));
  }
  if (x.size() <= kLeftOrRight[1]) return Unique(result);
  const double a = x[kLeftOrRight[0]], b = x[kLeftOrRight[1]];
  // Both on one side (or on the midline) leaves no left and right to tell apart.
  if ((a < 0) == (b < 0)) return Unique(result);
  for (size_t k : kLeftOrRight) {
    const char side = x[k] < 0 ? 'L' : 'R';
    const std::string own = Trimmed(fileNames[k]);
    const char named = SideNamed(own);
    const std::string label = side == 'L' ? "LPA" : "RPA";
    if (named != 0 && named != side)
      result.warnings.push_back(Located(path, lines[k],
                                        "the landmark \"" + own + "\" lies on the " +
                                            (side == 'L' ? "left (x < 0)" : "right (x > 0)") +
                                            " in MNI space; it is written as \"" + label + "\""));
    result.names[k] = label;
  }
  return Unique(result, true);
}

}  // namespace ordwell
