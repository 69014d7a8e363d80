#include "reader/sample_rows.h"

#include <algorithm>
#include <cstring>

#include "util/digit_run.h"
#include "util/errors.h"
#include "util/stoi.h"

namespace ordwell {

namespace {

// Where the two value fields of one active slot are; none for a slot whose channel
// number is negative (a .dat list may hold one): it stores zeros.
struct SlotFields {
  bool present;
  size_t first;  // field number (from 1) of the first wavelength; the second follows
};

std::vector<SlotFields> ActiveSlotFields(const ChannelTable& table) {
  std::vector<SlotFields> fields;
  for (int k = 1; k <= table.ChannelCount; ++k) {
    const ChannelSlot& slot = table.slot[static_cast<size_t>(k)];
    if (slot.channel == 0) continue;
    if (slot.channel < 0)
      fields.push_back({false, 0});
    else
      fields.push_back({true, 2 * static_cast<size_t>(slot.channel) + static_cast<size_t>(slot.offset)});
  }
  return fields;
}

// One row read in one pass, as far as the slots need: the mark as text and the
// integer (stoi) of every later field. Fields past the row's end read as empty.
class RowValues {
 public:
  // A .dat channel list may name any field up to 2^32; rows are far shorter, so the
  // store grows with the fields a row has, not with the field asked for.
  explicit RowValues(size_t wanted) : wanted_(wanted), values_(std::min<size_t>(wanted, 4096) + 1) {}

  void Read(std::string_view row) {
    const char* p = row.data();
    const char* const end = p + row.size();
    const char* comma = row.empty() ? nullptr : static_cast<const char*>(std::memchr(p, ',', row.size()));
    mark_ = std::string_view(p, static_cast<size_t>((comma ? comma : end) - p));
    size_t n = 2;
    for (; comma != nullptr && n <= wanted_; ++n) {
      if (n == values_.size()) values_.resize(2 * n);
      p = comma + 1;
      // Nearly every field is a short run of digits: convert it while looking for its
      // end, and leave every other form to stoi.
      uint64_t v = 0;
      if (const int digits = ShortDigitRun(p, end, v); digits > 0 && p[digits] == ',') {
        values_[n] = static_cast<int32_t>(v);
        comma = p + digits;
        continue;
      }
      const char* q = ReadDigitRun(p, end, v);
      const size_t digits = static_cast<size_t>(q - p);
      if (digits > 0 && digits <= kPlainDigits && (q == end || *q == ',')) {
        values_[n] = static_cast<int32_t>(v);
      } else {
        const void* next = std::memchr(q, ',', static_cast<size_t>(end - q));
        q = next ? static_cast<const char*>(next) : end;
        values_[n] = stoi(std::string_view(p, static_cast<size_t>(q - p)));
      }
      comma = q < end ? q : nullptr;
    }
    read_ = n;
  }

  std::string_view Mark() const { return mark_; }
  // Field n (from 2) as stoi gives it: 0 past the row's end.
  int32_t Value(size_t n) const { return n < read_ ? values_[n] : 0; }

 private:
  static constexpr size_t kPlainDigits = 9;  // always within 32 bits
  size_t wanted_;
  std::string_view mark_;
  std::vector<int32_t> values_;  // [n] for field n; [0] and [1] unused
  size_t read_ = 0;              // fields 2..read_ - 1 are in values_
};

}  // namespace

int ActiveSlotCount(const ChannelTable& table) { return static_cast<int>(ActiveSlotFields(table).size()); }

size_t ReadSampleRows(LineSource& rows, size_t firstLine, double samplingPeriod, const ChannelTable& table,
                      EventMarks& marks, SampleRowSink& sink, const std::string& sourceName) {
  const std::vector<SlotFields> slots = ActiveSlotFields(table);
  size_t lastField = 1;  // the mark
  for (const SlotFields& s : slots)
    if (s.present) lastField = std::max(lastField, s.first + 1);

  RowValues fields(lastField);
  std::vector<int32_t> values(2 * slots.size() + 1);
  double t = 0.0;
  size_t count = 0;
  std::string_view row;
  try {
    for (; rows.NextLine(row); ++count) {
      fields.Read(row);
      // The mark comes first: a row whose mark does not convert gives nothing.
      GetEVTField(fields.Mark(), t, marks);
      int32_t* v = values.data();
      for (const SlotFields& s : slots) {
        v[0] = s.present ? fields.Value(s.first) : 0;
        v[1] = s.present ? fields.Value(s.first + 1) : 0;
        v += 2;
      }
      sink.Row(values.data(), t);
      t += samplingPeriod;
    }
  } catch (const ConversionError& e) {
    throw ConversionError(Located(sourceName, static_cast<long>(firstLine + count + 1), e.what()));
  }
  return count;
}

}  // namespace ordwell
