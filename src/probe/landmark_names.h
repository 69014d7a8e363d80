#pragma once
// What the landmarks of an origin file are called in the SNIRF file. Readers of it
// recognise the head landmarks only under the names "Nasion", "LPA" and "RPA".
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

struct LandmarkNames {
  std::vector<std::string> names;     // one a landmark, in file order
  std::vector<std::string> warnings;  // "path:line: ..." where the file contradicts itself
};

// `fileNames[k]` is field 1 of the line of landmark k (blanks around it do not count),
// `x[k]` its x in MNI space. The nasion (named "Nz" or "Nasion") becomes "Nasion";
// the two preauricular landmarks, the pair whose span sets the scale (the third and
// fourth), become "LPA" (x < 0, left) and "RPA" by position, with a warning when the
// file's own name says the other side. Other landmarks keep the file's name; one the
// file leaves unnamed is "L1".."L5" by its place.
LandmarkNames NameLandmarks(const std::vector<std::string_view>& fileNames, const std::vector<double>& x,
                            const std::string& path, const std::vector<long>& lines);

}  // namespace ordwell
