#include "intermediate/sample_row_files.h"

#include "intermediate/intermediate_set.h"
#include "util/number_text.h"

namespace ordwell {
namespace {
constexpr size_t kValueChars = kInt32Chars + 1;  // and its comma
constexpr size_t kBlockRows = 4096;
}

bool DataLinesEndWithComma(const ChannelTable& table) {
  return table.ChannelCount > 0 && !table.IsActive(table.ChannelCount) && table.ActiveCount() > 0;
}

SampleRowFiles::SampleRowFiles(FileSystem& fs, const std::string& baseDir, const Charset& ansi,
                               const ChannelTable& table)
    : dataFile_(fs.CreateStaged(JoinPath(baseDir, kDataCsv))),
      timeFile_(fs.CreateStaged(JoinPath(baseDir, kTimeCsv))),
      data_(std::make_unique<TextFileWriter>(*dataFile_, ansi)),
      times_(std::make_unique<TextFileWriter>(*timeFile_, ansi)),
      values_(2 * static_cast<size_t>(ActiveSlotCount(table))),
      trailingComma_(DataLinesEndWithComma(table)),
      line_(values_ * kValueChars + 1) {
  for (Block& b : blocks_) {
    b.values.reserve(kBlockRows * values_);
    b.times.reserve(kBlockRows);
  }
}

SampleRowFiles::~SampleRowFiles() = default;

void SampleRowFiles::Row(const int32_t* values, double time) {
  Block& block = blocks_[filling_];
  block.values.insert(block.values.end(), values, values + values_);
  block.times.push_back(time);
  ++rows_;
  if (block.times.size() == kBlockRows) HandBlock();
}

void SampleRowFiles::HandBlock() {
  Block& block = blocks_[filling_];
  writer_.Hand([this, &block] { WriteBlock(block); });
  // Waited for by the hand-over above: the block written before is free again.
  filling_ ^= 1;
  blocks_[filling_].values.clear();
  blocks_[filling_].times.clear();
}

void SampleRowFiles::WriteBlock(const Block& block) {
  const int32_t* values = block.values.data();
  for (double time : block.times) {
    // Millions of values: each line is formatted in place and handed over whole.
    char* p = line_.data();
    for (size_t j = 0; j < values_; ++j) {
      if (j > 0) *p++ = ',';
      p = WriteInt32(p, values[j]);
    }
    values += values_;
    if (trailingComma_) *p++ = ',';
    data_->Append(std::string_view(line_.data(), static_cast<size_t>(p - line_.data())));
    data_->EndLine();
    AppendFixed(times_->buffer(), time, 5);
    times_->EndLine();
  }
}

void SampleRowFiles::Finish() {
  if (!blocks_[filling_].times.empty()) HandBlock();
  writer_.Wait();
  data_->Finish();
  times_->Finish();
}

std::unique_ptr<StagedFile> SampleRowFiles::TakeData() { return std::move(dataFile_); }
std::unique_ptr<StagedFile> SampleRowFiles::TakeTimes() { return std::move(timeFile_); }

}  // namespace ordwell
