#pragma once
// Products of declared dimensions without wrapping: a file may declare (2^62+1) x 4
// values, which wraps to 4 in 64 bits.
#include <cstddef>
#include <optional>
#include <vector>

#include <hdf5.h>

namespace ordwell::hdf5 {

// a x b, or nothing when it does not fit a size_t.
std::optional<size_t> CheckedProduct(size_t a, size_t b);

// The product of `dims`, or nothing when it does not fit a size_t.
std::optional<size_t> CheckedCount(const std::vector<hsize_t>& dims);

}  // namespace ordwell::hdf5
