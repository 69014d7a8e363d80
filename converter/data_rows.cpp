// data.csv, streamed: one line per time point, one value per measurement-list entry.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "converter/intermediate_set.h"
#include "converter/line_stream.h"
#include "converter/set_text.h"
#include "util/digit_run.h"
#include "util/errors.h"
#include "util/work_beside.h"

namespace brenlow {
namespace {

// The values of line `row` into out[0 .. channels), each checked and any fault worded.
void ParseRow(std::string_view line, size_t channels, const std::string& path, size_t row, double* out) {
  // A trailing comma is left when the probe's last channel slot was switched off.
  if (!line.empty() && line.back() == ',') line.remove_suffix(1);
  const size_t fields = line.empty() ? 0 : 1 + static_cast<size_t>(std::count(line.begin(), line.end(), ','));
  if (fields != channels)
    FailAt(path, row, "expected " + std::to_string(channels) + " values (one per measurement-list entry), found " +
                          std::to_string(fields));
  size_t start = 0;
  for (size_t k = 1; k <= fields; ++k) {
    const size_t comma = line.find(',', start);
    const std::string_view text = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
    std::optional<double> v = ParseNumber(text);
    if (!v) FailAt(path, row, "value " + std::to_string(k) + " " + Quoted(text) + " is not a number");
    out[k - 1] = *v;
    start = comma + 1;
  }
}

// The form nearly every line has, in one pass: raw readings as plain integers of up
// to 15 digits (exact as doubles), as many as there are channels. False for any
// other line, which ParseRow then reads and judges.
bool ParsePlainRow(std::string_view line, size_t channels, double* out) {
  constexpr size_t kExactDigits = 15;
  const char* p = line.data();
  const char* end = p + line.size();
  if (p != end && end[-1] == ',') --end;
  for (size_t k = 0; k < channels; ++k) {
    // Most readings have fewer than eight digits, with no sign and no overflow to mind.
    if (uint64_t value = 0; const int digits = ordwell::ShortDigitRun(p, end, value)) {
      out[k] = static_cast<double>(value);
      p += digits;  // at the char after them, before the end
      if (k + 1 < channels) {
        if (*p != ',') return false;
        ++p;
      }
      continue;
    }
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const char* digits = p;
    uint64_t whole = 0;
    p = ordwell::ReadDigitRun(p, end, whole);
    const size_t count = static_cast<size_t>(p - digits);
    if (count == 0 || count > kExactDigits) return false;
    out[k] = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    if (k + 1 < channels) {
      if (p == end || *p != ',') return false;
      ++p;
    }
  }
  return p == end;
}

}  // namespace

void StreamDataRows(const IntermediateSet& set, DataRowSink& sink) {
  const size_t channels = set.entries.size();
  const size_t rows = set.timePoints;
  constexpr size_t kBlockRows = 4096;
  // Two blocks in turn: the sink takes one while the next is parsed.
  std::vector<double> blocks[2];
  for (auto& b : blocks) b.resize(std::min(rows, kBlockRows) * channels);
  int current = 0;
  // After the blocks: leaving early, it waits for the block in hand before they go.
  ordwell::WorkBeside beside;
  auto hand = [&](size_t first, size_t count, const double* values) {
    beside.Hand([&sink, first, count, values] { sink.Rows(first, count, values); });
  };
  size_t row = 0, blockStart = 0;
  LineStream in(set.dataPath);
  std::string_view line;
  while (in.Next(line)) {
    if (row == rows)
      FailAt(set.dataPath, row, "more data lines than the " + std::to_string(rows) + " times of tmlst.csv");
    double* out = blocks[current].data() + (row - blockStart) * channels;
    if (!ParsePlainRow(line, channels, out)) ParseRow(line, channels, set.dataPath, row, out);
    ++row;
    if (row - blockStart == kBlockRows) {
      hand(blockStart, row - blockStart, blocks[current].data());
      current ^= 1;
      blockStart = row;
    }
  }
  if (row != rows)
    throw ordwell::ConversionError(ordwell::Located(
        set.dataPath, "has " + std::to_string(row) + " lines, but tmlst.csv has " + std::to_string(rows) + " times"));
  if (row > blockStart) hand(blockStart, row - blockStart, blocks[current].data());
  beside.Wait();
}

}  // namespace brenlow
