#include "core/conversion.h"

#include <utility>

#include "util/errors.h"
#include "platform/run_cleanup.h"
#include "probe/position_files.h"
#include "probe/sensor_types.h"
#include "reader/channel_list.h"
#include "reader/data_file.h"
#include "reader/event_marks.h"
#include "reader/sample_rows.h"
#include "intermediate/intermediate_set.h"
#include "intermediate/sample_row_files.h"
#include "util/part_of_str.h"
#include "util/shown_path.h"
#include "platform/wait.h"

namespace ordwell {
namespace {

// Tests and front ends without locks: every folder is free.
class NoFolderLocks : public FolderLocks {
  struct Free : FolderLock {};

 public:
  std::unique_ptr<FolderLock> TryLock(const std::string&) override { return std::make_unique<Free>(); }
};

// The converter run reports in the observer's terms.
class ConverterNews : public ConverterRunHost {
 public:
  explicit ConverterNews(ConversionObserver& observer) : observer_(observer) {}
  void SetStatus(const std::string& text) override { observer_.Status(text); }
  void SetResultPath(const std::string& text) override { observer_.Copied(text); }
  void ClearAfterAbort() override { observer_.Stopped(); }
  void SetHourglass(bool on) override { observer_.Hourglass(on); }
  void ProcessMessages() override { observer_.ProcessMessages(); }
  bool AbortRequested() override { return observer_.StopRequested(); }

 private:
  ConversionObserver& observer_;
};

// Waiting (for the folder or the converter) for as long as this lives.
class WaitingScope {
 public:
  explicit WaitingScope(ConversionObserver& observer) : observer_(observer) { observer_.Waiting(true); }
  ~WaitingScope() { observer_.Waiting(false); }
  WaitingScope(const WaitingScope&) = delete;
  WaitingScope& operator=(const WaitingScope&) = delete;

 private:
  ConversionObserver& observer_;
};

// The steps of one conversion, in their fixed order.
class DataFileConversion {
 public:
  DataFileConversion(const ConversionRequest& request, const ConversionServices& services,
                     ConversionObserver& observer, ConversionResult& result)
      : request_(request), services_(services), observer_(observer), result_(result) {}

  // Fills the result; throws for the errors that end the conversion.
  void Run();

 private:
  bool ResolveSensorType();
  void CheckPairRows() const;
  bool TakeBaseFolder();
  void WriteIntermediateFiles(SampleRowFiles& rows);
  void Write3DStep(IntermediateSetWriter& writer, const Layout2D& layout);
  // Where the origin file names an ear after the side opposite its position: said for
  // every recording that takes those landmarks, from the library or the subject's files.
  void AddLandmarkWarnings(const LandmarkNames& names);
  void RunConverter();
  void MakeFurtherCopies();

  const ConversionRequest& request_;
  const ConversionServices& services_;
  ConversionObserver& observer_;
  ConversionResult& result_;

  FileKind fileKind_ = FileKind::datx;
  std::vector<std::string> headerLines_;
  HeaderValues header_;
  int sensorTypeIndex_ = 0;
  ChannelTable channelTable_;
  size_t sampleCount_ = 0;
  EventMarks marks_;
};

void CheckFileNameIsStorable(const std::string& path) {
  // The name becomes the subject's name, one line of the set.
  if (FileNameOf(path).find_first_of("\r\n") != std::string::npos)
    throw ToolError(Located(path, "the file name holds a line break, and such a name cannot be stored as the "
                                      "subject's name; rename the file"));
}

void DataFileConversion::Run() {
  const std::string& path = request_.dataFile;
  std::optional<FileKind> kind = FileKindFromPath(path);
  if (!kind) {
    result_.outcome = ConversionOutcome::kNotDataFile;
    return;
  }
  CheckFileNameIsStorable(path);
  fileKind_ = *kind;
  const size_t headLines = static_cast<size_t>(LayoutOf(fileKind_).MinLineCount);
  // The header and the channel list are read first; the rows follow in one pass, each
  // written at once into the new data.csv and tmlst.csv.
  std::optional<TextReader> open(std::in_place, services_.fs, path, services_.ansi);
  TextReader& reader = *open;
  TextLines head;
  std::string_view line;
  while (head.size() < headLines && reader.NextLine(line)) head.Add(line);
  result_.lineCount = head.size();
  if (head.size() < headLines) {
    result_.outcome = ConversionOutcome::kTooShort;
    return;
  }

  // A NUL would end the recording early and drop the rows after it without a word.
  // It shows only where the text ends: whenever the conversion ends, that is checked
  // first, and what was shown of the file is taken back.
  bool refused = false;
  auto refuseTextAfterNul = [&] {
    if (refused || !reader.TextAfterNul()) return;
    refused = true;
    observer_.DataFileWithdrawn();
    throw ConversionError(Located(path, static_cast<long>(reader.LineCount()),
                                  "a NUL character ends the text in the middle of the file; the lines after it "
                                  "would be lost"));
  };
  observer_.DataFileOpened(path);
  ReadHeader(fileKind_, head, headerLines_, header_);
  marks_.MeasureMode = header_.MeasureMode;
  marks_.StartMark = header_.StartMark;
  marks_.EndMark = header_.EndMark;
  result_.sensorType = header_.SensorTypeText;
  observer_.SensorTypeRead(header_.SensorTypeText);

  if (!ResolveSensorType()) {
    refuseTextAfterNul();
    result_.outcome = ConversionOutcome::kSensorTypeError;
    return;
  }

  ReadChannelList(fileKind_, ChannelSlotCount(sensorTypeIndex_), head, channelTable_);
  try {
    CheckPairRows();
    SampleRowFiles rows(services_.fs, request_.baseFolder, services_.ansi, channelTable_);
    // The first row is the header's last line.
    TextLinesSource firstRow(head, headLines - 1);
    ChainedLines rowLines(firstRow, reader);
    sampleCount_ = ReadSampleRows(rowLines, headLines - 1, header_.SamplingPeriod, channelTable_, marks_, rows, path);
    refuseTextAfterNul();
    rows.Finish();
    if (!TakeBaseFolder()) {
      result_.outcome = ConversionOutcome::kStopped;
      return;
    }
    WriteIntermediateFiles(rows);
  } catch (const ToolError&) {
    refuseTextAfterNul();
    throw;
  }
  // The recording is closed while the converter runs beside this process.
  open.reset();
  RunConverter();
}

bool DataFileConversion::ResolveSensorType() {
  std::optional<int> type = SensorTypeFromText(header_.SensorTypeText);
  // A text that names no type leaves nothing to convert with.
  if (!type) return false;
  sensorTypeIndex_ = *type;
  if (request_.user && SensorTypeFromText(request_.user->othersSensorType) != type) return false;
  return true;
}

void DataFileConversion::CheckPairRows() const {
  int active = channelTable_.ActiveCount();
  int rows = PairRowCount(sensorTypeIndex_);
  if (active > rows)
    throw ToolError(Located(request_.dataFile, LayoutOf(fileKind_).ChannelListLine + 1,
                                "the channel list has " + std::to_string(active) + " active channels, but sensor type " +
                                    header_.SensorTypeText + " has only " + std::to_string(rows) +
                                    " source-detector pairs"));
}

// From the first write of the set until its copies are made, no other conversion
// may write into the base folder; a second one waits here for the first.
bool DataFileConversion::TakeBaseFolder() {
  static NoFolderLocks noLocks;
  FolderLocks& locks = services_.folderLocks ? *services_.folderLocks : noLocks;
  const std::string& base = request_.baseFolder;
  std::unique_ptr<FolderLock> lock = locks.TryLock(base);
  if (!lock) {
    observer_.Status(kWaitingForFolder);
    observer_.FolderBusy(base);
    WaitingScope waiting(observer_);  // no second conversion from within the wait
    while (!(lock = locks.TryLock(base))) {
      if (observer_.StopRequested()) {
        observer_.Stopped();
        return false;
      }
      ordwell::Wait(kFolderPollMilliseconds, services_.clock, [this] { observer_.ProcessMessages(); });
    }
    observer_.Status("");
  }
  result_.baseFolder.Take(std::move(lock));
  // What runs killed in this folder left behind.
  services_.fs.RemoveAbandonedStaged(base);
  services_.fs.RemoveAbandonedStaged(TempFolderOf(base));
  return true;
}

void DataFileConversion::WriteIntermediateFiles(SampleRowFiles& rows) {
  RecordSource source;
  source.dataFilePath = request_.dataFile;
  source.kind = fileKind_;
  source.headerLines = &headerLines_;
  source.SensorTypeIndex = sensorTypeIndex_;
  source.table = &channelTable_;
  source.sampleCount = rows.rows();
  SNIRF record;
  record.formatVersion = "1.1";
  Layout2D layout = FillRecord(record, source);

  IntermediateSetWriter writer(services_.fs, request_.baseFolder, services_.ansi);
  writer.WriteRecordFiles(record, layout, rows);
  Write3DStep(writer, layout);
  const std::string stimName = StimGroupName(marks_);
  if (marks_.StimList.empty()) marks_.StimList.push_back(DefaultStimRow(static_cast<int>(sampleCount_), header_.SamplingPeriod));
  writer.WriteStim(marks_.StimList, stimName);
  writer.Commit();
}

void DataFileConversion::Write3DStep(IntermediateSetWriter& writer, const Layout2D& layout) {
  const int t = sensorTypeIndex_;
  const auto type = static_cast<size_t>(t);
  // Rows that do not match the probe's optodes one to one are refused here, where the
  // file they came from is known.
  auto checked = [&](const std::string& file, const RowList& sources, const RowList& detectors) {
    CheckOptodeCounts(file, header_.SensorTypeText, sources.size(), detectors.size(), layout.sources.size(),
                      layout.detectors.size());
  };
  if (!request_.user) {
    const StandardLibrary* standard = request_.standard;
    if (!standard || !standard->positions.Available(t)) {
      writer.Delete3D();
      return;
    }
    const StdPositionLibrary& library = standard->positions;
    const std::string file = JoinPath(standard->folder, PositionFileName(t));
    checked(file, library.StdSourceLists[type], library.StdDetectorLists[type]);
    writer.Write3D(library.StdLandmarkList, library.StdSourceLists[type], library.StdDetectorLists[type],
                   library.StdLandmarkNames.names);
    AddLandmarkWarnings(library.StdLandmarkNames);
    result_.positions3D = PositionSource3D::kStandard;
    result_.positionsFile = file;
    return;
  }
  FileSystem& fs = services_.fs;
  const UserPositionFiles& user = *request_.user;
  if (user.others.empty() || !fs.FileExists(user.others) || user.origin.empty() || !fs.FileExists(user.origin)) {
    writer.Delete3D();
    return;
  }
  UserPositions positions;
  PositionFileContext ctx{fs, services_.ansi, services_.decimalSeparator};
  if (positions.uSetPOS3D(ctx, t, user.origin, user.others) == 1) {
    checked(user.others, positions.UserSourceLists[type], positions.UserDetectorLists[type]);
    writer.Write3D(positions.UserLandmarkList, positions.UserSourceLists[type], positions.UserDetectorLists[type],
                   positions.UserLandmarkNames.names);
    AddLandmarkWarnings(positions.UserLandmarkNames);
    result_.positions3D = PositionSource3D::kUser;
    result_.positionsFile = user.others;
  } else if (user.required) {
    throw ToolError(positions.NoRowsReason);
  } else {
    writer.Delete3D();
  }
}

void DataFileConversion::AddLandmarkWarnings(const LandmarkNames& names) {
  result_.warnings.insert(result_.warnings.end(), names.warnings.begin(), names.warnings.end());
}

void DataFileConversion::RunConverter() {
  const std::string& base = request_.baseFolder;
  ConverterPaths paths;
  paths.converter = ConverterPathIn(services_.fs, base, services_.installFolder);
  paths.workingDir = base;
  paths.output = JoinPath(base, kConverterOutput);
  paths.destination = SnirfCopyPath(base, request_.dataFile);

  ConverterNews news(observer_);
  ConverterEnd end;
  {
    WaitingScope waiting(observer_);
    ConverterRun run(services_.fs, services_.launcher, services_.clock, news, request_.converterWait);
    end = run.Run(paths);
  }
  if (end != ConverterEnd::kCopied) {
    result_.outcome = ConversionOutcome::kStopped;
    return;
  }
  result_.snirfPath = paths.destination;
  MakeFurtherCopies();
  result_.outcome = ConversionOutcome::kConverted;
  const StandardLibrary* standard = request_.standard;
  if (!request_.user && standard && standard->positions.LostToTheStop(sensorTypeIndex_))
    result_.warnings.push_back("converted without 3D positions: loading the standard position library stopped at " +
                               QuotedPath(standard->positions.StoppedAtFile));
}

void DataFileConversion::MakeFurtherCopies() {
  for (const std::string& folder : request_.copyFolders) {
    std::string copy = JoinPath(folder, FileNameOf(result_.snirfPath));
    CopyReplacing(services_.fs, result_.snirfPath, copy);
    result_.copies.push_back(std::move(copy));
  }
}

std::string OutOfMemoryMessage(FileSystem& fs, const std::string& path) {
  std::string message = "Not enough memory to convert \"" + path + "\"";
  if (std::optional<uint64_t> size = fs.FileSize(path)) message += " (" + std::to_string(*size) + " bytes)";
  return message;
}

}  // namespace

BaseFolderHold::BaseFolderHold(const std::string& dataFile) : working_(true) {
  SetCurrentWork("converting \"" + dataFile + "\"");
}

BaseFolderHold::BaseFolderHold(BaseFolderHold&& other) noexcept
    : working_(std::exchange(other.working_, false)), lock_(std::move(other.lock_)) {}

BaseFolderHold& BaseFolderHold::operator=(BaseFolderHold&& other) noexcept {
  if (this != &other) {
    Release();
    working_ = std::exchange(other.working_, false);
    lock_ = std::move(other.lock_);
  }
  return *this;
}

void BaseFolderHold::Release() {
  lock_.reset();
  if (std::exchange(working_, false)) SetCurrentWork("");
}

ConversionResult Convert(const ConversionRequest& request, const ConversionServices& services,
                         ConversionObserver& observer) {
  ConversionResult result;
  result.baseFolder = BaseFolderHold(request.dataFile);
  try {
    DataFileConversion(request, services, observer, result).Run();
  } catch (const std::bad_alloc&) {
    result.outcome = ConversionOutcome::kFailed;
    result.error = OutOfMemoryMessage(services.fs, request.dataFile);
  } catch (const std::exception& e) {
    result.outcome = ConversionOutcome::kFailed;
    result.error = e.what();
  }
  // Nothing more is made of a file that was not converted.
  if (result.outcome != ConversionOutcome::kConverted) result.baseFolder.Release();
  return result;
}

std::string SensorTypeOfOthersFile(FileSystem& fs, const std::string& others) {
  if (others.empty() || !fs.FileExists(others)) return "";
  return std::string(GetPartOfStr('_', FileNameOf(others), 4));
}

}  // namespace ordwell
