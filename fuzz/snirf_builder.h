#pragma once
// SNIRF files built from a short text, so that the fuzzer mutates a file's structure
// (names, shapes, types, values, links, chunks) and every file it makes is one HDF5
// writes: the readers' logic is what is fuzzed, not the HDF5 library's parser.
//
// One line per object, fields separated by spaces:
//   g PATH                          a group
//   d PATH TYPE DIMS VALUES         a dataset: TYPE f8 f4 i4 i1 u1 s (text) S<n>
//                                   (fixed-length text); DIMS "-" (scalar) or "3x2";
//                                   VALUES comma-separated, repeated to fill the shape
//   e PATH TYPE DIMS CHUNK          a chunked dataset declared but never written
//   z PATH DIMS CHUNK VALUES        a compressed chunked f8 dataset
//   x PATH FILE OBJECT              an external link; l PATH TARGET a soft link
// Lines that cannot be built are skipped.
#include <string>
#include <string_view>

namespace ordwell::fuzz {

// Writes the file the text describes to `path` (replacing it).
void BuildSnirf(std::string_view text, const std::string& path);

}  // namespace ordwell::fuzz
