#pragma once
// The indexed groups of SNIRF: "data1", "data2", ... (and a bare "nirs"), in index order.
#include <string>
#include <vector>

namespace ordwell::look {

// The members of `names` that are `prefix` followed by digits (or, when `bare`, the
// prefix alone, which sorts first), ordered by their number.
std::vector<std::string> IndexedNames(const std::vector<std::string>& names, const std::string& prefix, bool bare);

}  // namespace ordwell::look
