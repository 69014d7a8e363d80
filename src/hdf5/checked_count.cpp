#include "hdf5/checked_count.h"

#include <limits>

namespace ordwell::hdf5 {

std::optional<size_t> CheckedProduct(size_t a, size_t b) {
  size_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

std::optional<size_t> CheckedCount(const std::vector<hsize_t>& dims) {
  size_t count = 1;
  for (hsize_t d : dims) {
    if (d > std::numeric_limits<size_t>::max()) return std::nullopt;
    std::optional<size_t> next = CheckedProduct(count, static_cast<size_t>(d));
    if (!next) return std::nullopt;
    count = *next;
  }
  return count;
}

}  // namespace ordwell::hdf5
