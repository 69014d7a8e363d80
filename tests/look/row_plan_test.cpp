// Which rows a picture reads: all of them up to the budget, beyond it blocks spread
// evenly from the first row to the last, aligned to the reads (so to the chunks).
#include "look/row_plan.h"

#include <gtest/gtest.h>

namespace ordwell::look {
namespace {

TEST(RowPlan, ReadsWholeChunkRowsOfAboutFourMegabytes) {
  EXPECT_EQ(RowsPerRead(114, 0), 4599u);           // 2^19 values
  EXPECT_EQ(RowsPerRead(228, 4096), 4096u);        // a whole chunk
  EXPECT_EQ(RowsPerRead(2, 65536), 262144u);       // four chunks
  EXPECT_EQ(RowsPerRead(2, size_t{1} << 30), size_t{1} << 20);  // never more than 16 MiB
  EXPECT_EQ(RowsPerRead(size_t{1} << 22, 0), 1u);  // at least a row
}

TEST(RowPlan, EveryRowUpToTheBudget) {
  const std::vector<RowSpan> spans = RowsToRead(100000, 228, 4096);
  ASSERT_EQ(spans.size(), 25u);
  size_t next = 0;
  for (const RowSpan& s : spans) {
    EXPECT_EQ(s.first, next);
    next += s.count;
  }
  EXPECT_EQ(next, 100000u);
  EXPECT_TRUE(RowsToRead(0, 2, 10).empty());
}

TEST(RowPlan, BeyondTheBudgetSpreadBlocksFromFirstToLastRow) {
  const size_t rows = size_t{1} << 25, perRead = 262144;
  const std::vector<RowSpan> spans = RowsToRead(rows, 2, perRead);
  ASSERT_EQ(spans.size(), 64u);  // 2^25 values of 2^19 each
  EXPECT_EQ(spans.front().first, 0u);
  EXPECT_EQ(spans.back().first + spans.back().count, rows);
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].first % perRead, 0u);
    EXPECT_EQ(spans[i].count, perRead);
    if (i > 0) {
      EXPECT_GT(spans[i].first, spans[i - 1].first);
    }
  }
  // A declared size far beyond any disk costs no more than the budget.
  const std::vector<RowSpan> huge = RowsToRead(size_t{1} << 50, 4, 131072);
  size_t read = 0;
  for (const RowSpan& s : huge) read += s.count * 4;
  EXPECT_LE(read, kWholeBlockValues);
  EXPECT_EQ(huge.back().first + huge.back().count, size_t{1} << 50);
}

}  // namespace
}  // namespace ordwell::look
