#include "look/row_plan.h"

#include <algorithm>

namespace ordwell::look {

size_t RowsPerRead(size_t columns, size_t chunkRows) {
  columns = std::max<size_t>(1, columns);
  size_t rows = std::max<size_t>(1, (size_t{1} << 19) / columns);
  if (chunkRows > 0) rows = std::max<size_t>(1, (rows + chunkRows - 1) / chunkRows) * chunkRows;
  return std::max<size_t>(1, std::min(rows, kRowBlockValues / columns));
}

std::vector<RowSpan> RowsToRead(size_t rows, size_t columns, size_t rowsPerRead, size_t budget) {
  std::vector<RowSpan> spans;
  if (rows == 0) return spans;
  rowsPerRead = std::max<size_t>(1, rowsPerRead);
  const size_t reads = (rows + rowsPerRead - 1) / rowsPerRead;
  const size_t perRead = rowsPerRead * std::max<size_t>(1, columns);
  const size_t affordable = std::max<size_t>(2, budget / perRead);
  if (rows <= budget / std::max<size_t>(1, columns) || reads <= affordable) {
    for (size_t first = 0; first < rows; first += rowsPerRead) spans.push_back({first, std::min(rowsPerRead, rows - first)});
    return spans;
  }
  // Evenly spread over the reads there are, aligned to them (so to the chunks).
  for (size_t k = 0; k < affordable; ++k) {
    const auto read = static_cast<size_t>(static_cast<long double>(k) * static_cast<long double>(reads - 1) /
                                          static_cast<long double>(affordable - 1));
    const size_t first = read * rowsPerRead;
    if (!spans.empty() && spans.back().first == first) continue;
    spans.push_back({first, std::min(rowsPerRead, rows - first)});
  }
  return spans;
}

}  // namespace ordwell::look
