#pragma once
// data.csv and tmlst.csv of one recording, written block by block as the recording is
// read (on a thread beside the reading one), under new names: they join the rest of
// the set at the step that writes it and replace the earlier files only with it, so
// an error in any row leaves the earlier set as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "platform/file_system.h"
#include "text/text_file.h"
#include "reader/channel_list.h"
#include "reader/sample_rows.h"
#include "util/work_beside.h"

namespace ordwell {

// Every data line ends with a comma when the probe's last channel slot is switched off
// and another one is on.
bool DataLinesEndWithComma(const ChannelTable& table);

class SampleRowFiles : public SampleRowSink {
 public:
  // Starts both files in `baseDir`; throws FileError.
  SampleRowFiles(FileSystem& fs, const std::string& baseDir, const Charset& ansi, const ChannelTable& table);
  ~SampleRowFiles() override;

  void Row(const int32_t* values, double time) override;
  size_t rows() const { return rows_; }
  // Writes what is left and closes both; throws FileError.
  void Finish();
  // The finished files, for the set to commit with its other members.
  std::unique_ptr<StagedFile> TakeData();
  std::unique_ptr<StagedFile> TakeTimes();

 private:
  // Rows as read, handed over for writing when full.
  struct Block {
    std::vector<int32_t> values;
    std::vector<double> times;
  };
  void HandBlock();
  void WriteBlock(const Block& block);

  std::unique_ptr<StagedFile> dataFile_, timeFile_;
  std::unique_ptr<TextFileWriter> data_, times_;
  size_t values_;
  bool trailingComma_;
  std::vector<char> line_;
  size_t rows_ = 0;
  Block blocks_[2];  // filled in turn: one is written while the other fills
  int filling_ = 0;
  // Last: leaving early, it waits for the block it writes before the rest goes.
  WorkBeside writer_;
};

}  // namespace ordwell
