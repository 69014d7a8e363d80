#pragma once
// Which rows of a data block a picture reads. A picture shows about a thousand time
// columns per channel: up to a budget every sample is read (every spike in its
// column), beyond it blocks of rows spread evenly over the recording, the first and
// the last among them, so that memory and work stay bounded whatever a file declares.
#include <cstddef>
#include <vector>

namespace ordwell::look {

// Values of a block read whole; a larger block is read in spread blocks of rows.
inline constexpr size_t kWholeBlockValues = size_t{1} << 25;
// Values held at once while reading (one block of rows, as doubles: 16 MiB).
inline constexpr size_t kRowBlockValues = size_t{1} << 21;

struct RowSpan {
  size_t first = 0;
  size_t count = 0;
};

// Rows per read: about 4 MB, a whole number of chunk rows where the data is chunked
// (so that no chunk is read for two blocks), never more than kRowBlockValues values.
size_t RowsPerRead(size_t columns, size_t chunkRows);

// The spans of rows to read, in order, each at most `rowsPerRead` rows; all rows when
// `rows` x `columns` is within `budget` values.
std::vector<RowSpan> RowsToRead(size_t rows, size_t columns, size_t rowsPerRead, size_t budget = kWholeBlockValues);

}  // namespace ordwell::look
