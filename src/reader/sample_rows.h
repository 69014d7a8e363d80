#pragma once
// The sample rows of a recording, read one at a time and handed on at once: nothing
// here holds more than one row.
#include <cstdint>
#include <string>

#include "text/text_reader.h"
#include "reader/channel_list.h"
#include "reader/event_marks.h"

namespace ordwell {

// Receives each sample row as it is read.
class SampleRowSink {
 public:
  virtual ~SampleRowSink() = default;
  // `values`: for each active slot in slot order, its first and its second wavelength
  // value (columns 2n-1 and 2n of the data), the integers read from the file; `time`:
  // the running sum of the sampling period, from 0.0.
  virtual void Row(const int32_t* values, double time) = 0;
};

// Reads every line of `rows` as a sample row, the first being line `firstLine` of the
// file (counted from 0): the mark decoder first, then the values of the active slots.
// Returns the number of rows. A mark that does not convert throws ConversionError
// "<sourceName>:<line>: '$x' is not a valid integer value" (line counted from 1).
size_t ReadSampleRows(LineSource& rows, size_t firstLine, double samplingPeriod, const ChannelTable& table,
                      EventMarks& marks, SampleRowSink& sink, const std::string& sourceName);

// The number of active slots of a table: a row gives two values for each.
int ActiveSlotCount(const ChannelTable& table);

}  // namespace ordwell
