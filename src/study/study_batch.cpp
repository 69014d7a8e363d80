#include "study/study_batch.h"

#include <sstream>

namespace ordwell {
namespace {

// The batch's lines without their last newline.
std::string Said(std::ostringstream& stream) {
  std::string text = stream.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  stream.str("");
  return text;
}

// Hands the core's news of one file on as the window's progress.
class FileNews : public ConversionObserver {
 public:
  FileNews(StudyNews& news, StudyRecording& row, size_t row_index, size_t index, size_t count)
      : news_(news), row_(row), rowIndex_(row_index), index_(index), count_(count) {}
  void Status(const std::string& text) override { news_.Progress(index_, count_, text); }
  void SensorTypeRead(const std::string& text) override {
    row_.sensorType = text;
    news_.RowChanged(rowIndex_);
  }
  void FolderBusy(const std::string&) override { news_.Progress(index_, count_, kWaitingForFolder); }
  void ProcessMessages() override { news_.ProcessMessages(); }
  bool StopRequested() override { return news_.StopRequested(); }

 private:
  StudyNews& news_;
  StudyRecording& row_;
  size_t rowIndex_;
  size_t index_;
  size_t count_;
};

}  // namespace

std::string StudyBatchSummary::Text() const {
  const size_t total = converted + notConverted + notStarted;
  std::string text = (stopped ? "Stopped: " : "Done: ") + std::to_string(converted) + " of " +
                     std::to_string(total) + " converted";
  if (notConverted) text += ", " + std::to_string(notConverted) + " not converted";
  if (notStarted) text += ", " + std::to_string(notStarted) + " not started";
  return text;
}

StudyBatchSummary ConvertAll(RecordingList& list, ConversionServices services, const BatchOptions& options,
                             StudyNews& news) {
  StudyBatchSummary summary;
  std::vector<size_t> todo;
  for (size_t i = 0; i < list.Rows().size(); ++i)
    if (list.Rows()[i].status != RecordingStatus::kConverted) todo.push_back(i);
  std::ostringstream out;
  std::ostringstream err;
  FileBatch batch(std::move(services), out, err);
  const int started = batch.Start(options);
  summary.startNotes = Said(err);
  out.str("");
  if (started != kExitConverted) {
    for (size_t i : todo) {
      list.Rows()[i].status = RecordingStatus::kNotConverted;
      list.Rows()[i].reason = summary.startNotes;
      news.RowChanged(i);
    }
    summary.notConverted = todo.size();
    return summary;
  }
  for (size_t n = 0; n < todo.size(); ++n) {
    StudyRecording& row = list.Rows()[todo[n]];
    if (summary.stopped || news.StopRequested()) {
      summary.stopped = true;
      row.status = RecordingStatus::kNotStarted;
      row.reason.clear();
      ++summary.notStarted;
      news.RowChanged(todo[n]);
      continue;
    }
    row.status = RecordingStatus::kConverting;
    row.reason.clear();
    news.RowChanged(todo[n]);
    news.Progress(n + 1, todo.size(), "");
    FileNews fileNews(news, row, todo[n], n + 1, todo.size());
    std::optional<ConvertedFile> converted = batch.Convert(row.path, &fileNews);
    if (converted) {
      row.sensorType = converted->sensorType;
      row.snirfPath = converted->outputCopy.empty() ? converted->tempCopy : converted->outputCopy;
      batch.Done(*converted, row.snirfPath);
      row.status = RecordingStatus::kConverted;
      ++summary.converted;
    } else {
      row.status = RecordingStatus::kNotConverted;
      ++summary.notConverted;
      // The core stops only at the user's request; what is left waits for the next run.
      if (news.StopRequested()) summary.stopped = true;
    }
    row.reason = Said(err);  // warnings of a converted file, the reason of one that was not
    out.str("");
    news.RowChanged(todo[n]);
  }
  return summary;
}

}  // namespace ordwell
