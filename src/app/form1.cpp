#include "app/form1.h"

#include "platform/errors.h"
#include "platform/executable_path.h"
#include "platform/run_cleanup.h"
#include "probe/position_files.h"
#include "probe/sensor_types.h"
#include "probe/std_library_lookup.h"
#include "snirf/intermediate_set.h"
#include "snirf/sample_row_files.h"
#include "util/part_of_str.h"
#include "util/wait.h"

namespace ordwell {

namespace {
constexpr const char* kSensorTypeError = "Sensor Type Error";

// Tests and front ends without locks: every folder is free.
class NoFolderLocks : public FolderLocks {
  struct Free : FolderLock {};

 public:
  std::unique_ptr<FolderLock> TryLock(const std::string&) override { return std::make_unique<Free>(); }
};
}  // namespace

TForm1::TForm1(FormUi& ui, FormServices services, ConverterWaitMode waitMode)
    : ui_(ui), services_(std::move(services)), waitMode_(waitMode) {}

template <typename Body>
void TForm1::Guarded(Body&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    lastOutcome_ = ReadOutcome::kFailed;
    lastError_ = OutOfMemoryMessage();
    ui_.ShowError(lastError_);
  } catch (const std::exception& e) {
    lastOutcome_ = ReadOutcome::kFailed;
    lastError_ = e.what();
    ui_.ShowError(lastError_);
  }
}

void TForm1::SetText(Panel panel, const std::string& text) {
  panels_[static_cast<int>(panel)] = text;
  ui_.ShowText(panel, text);
}

void TForm1::SetEnabled(Button button, bool enabled) {
  enabled_[static_cast<int>(button)] = enabled;
  // The read button stays off while a conversion waits for the converter.
  ui_.ShowEnabled(button, enabled && !(button == Button::RdBtn && converterWaiting_));
}

TForm1::ReadButtonOff::ReadButtonOff(TForm1& form) : form_(form) {
  form_.converterWaiting_ = true;
  form_.SetEnabled(Button::RdBtn, form_.Enabled(Button::RdBtn));
}

TForm1::ReadButtonOff::~ReadButtonOff() {
  form_.converterWaiting_ = false;
  form_.SetEnabled(Button::RdBtn, form_.Enabled(Button::RdBtn));
}

void TForm1::SetHourglass(bool on) { ui_.SetCursor(on ? CursorShape::Hourglass : CursorShape::Default); }

void TForm1::ClearAfterAbort() {
  SetText(Panel::P_MSG, "");
  SetText(Panel::P_FILE, "");
  SetText(Panel::P_SNIRF, "");
}

void TForm1::FormCreate() {
  FileSystem& fs = services_.fs;
  try {
    baseDir_ = fs.CurrentDirectory();
  } catch (const std::exception& e) {
    // A current folder removed under the tool: say so instead of ending it; every
    // later step reports its own file error.
    startupError_ = e.what();
    ui_.ShowError(startupError_);
  }
  marks_ = EventMarks{};
  stdLibrarySearched_ = StdLibraryCandidates(baseDir_, services_.installFolder);
  stdPos3DDir_ = FindStdLibrary(fs, stdLibrarySearched_);
  stdLibraryFound_ = !stdPos3DDir_.empty();
  if (!stdLibraryFound_) stdPos3DDir_ = stdLibrarySearched_.front();
  usrPos3DDir_ = JoinPath(baseDir_, "USR_POS3D");
  try {
    fs.CreateDirectories(TempDir());
  } catch (const std::exception&) {
    // Not fatal here: a later copy into temp reports its own error.
  }
  stdPositions_.StdArAlDistance = 150.0;

  positionMode_ = 0;
  ui_.ShowPositionMode(0);
  for (Panel p : {Panel::P_FILE, Panel::P_TYP, Panel::P_ORG, Panel::P_OTHER, Panel::P_TYP1, Panel::P_SNIRF, Panel::P_MSG})
    SetText(p, "");
  SetEnabled(Button::RdBtn, true);
  SetEnabled(Button::ExitBtn, true);
  SetEnabled(Button::OrgBtn, false);
  SetEnabled(Button::OtherBtn, false);
  if (baseDir_.empty()) return;  // the error above says why

  try {
    PositionFileContext ctx{fs, services_.ansi, services_.decimalSeparator};
    stdPositions_.GetStdPOS3D(ctx, stdPos3DDir_);
  } catch (const std::exception& e) {
    startupError_ = e.what();
    ui_.ShowError(startupError_);
  }
}

std::string TForm1::ConverterPath() const {
  std::string name = std::string(kConverterName) + kExecutableSuffix;
  std::string own = JoinPath(baseDir_, name);
  if (services_.fs.FileExists(own) || services_.installFolder.empty()) return own;
  std::string installed = JoinPath(services_.installFolder, name);
  return services_.fs.FileExists(installed) ? installed : own;
}

void TForm1::UpdateReadButton() {
  SetEnabled(Button::RdBtn, !Text(Panel::P_ORG).empty() && !Text(Panel::P_OTHER).empty());
}

void TForm1::RG_POSClick(int item) {
  positionMode_ = item == 1 ? 1 : 0;
  ui_.ShowPositionMode(positionMode_);
  bool user = positionMode_ == 1;
  SetEnabled(Button::OrgBtn, user);
  SetEnabled(Button::OtherBtn, user);
  SetEnabled(Button::RdBtn, !user);
  for (Panel p : {Panel::P_ORG, Panel::P_OTHER, Panel::P_TYP, Panel::P_TYP1, Panel::P_MSG}) SetText(p, "");
}

void TForm1::OrgBtnClick() {
  Guarded([&] {
    std::optional<std::string> chosen = ui_.AskOpenFile(Dialog::OpenDialog2, usrPos3DDir_);
    if (!chosen) return;
    SetText(Panel::P_ORG, *chosen);
    UpdateReadButton();
  });
}

void TForm1::OtherBtnClick() {
  Guarded([&] {
    SetText(Panel::P_TYP1, "");
    std::optional<std::string> chosen = ui_.AskOpenFile(Dialog::OpenDialog3, usrPos3DDir_);
    if (!chosen) return;
    SetText(Panel::P_OTHER, *chosen);
    UpdateReadButton();
    const std::string& other = Text(Panel::P_OTHER);
    if (!other.empty() && services_.fs.FileExists(other))
      SetText(Panel::P_TYP1, std::string(GetPartOfStr('_', FileNameOf(other), 4)));
  });
}

void TForm1::ExitBtnClick() {
  abortRequested_ = true;
  ui_.CloseWindow();
}

bool TForm1::FormCloseQuery() {
  abortRequested_ = true;
  return true;
}

void TForm1::RdBtnClick() {
  if (converterWaiting_) {
    // The set would be rewritten under the converter's feet.
    lastOutcome_ = ReadOutcome::kRefused;
    lastError_ = "A conversion is still waiting for the converter; start the next one when it has ended";
    ui_.ShowError(lastError_);
    return;
  }
  lastOutcome_ = ReadOutcome::kNone;
  lastError_.clear();
  readingPath_.clear();
  ReleaseBaseFolder();
  Guarded([&] { ReadCommand(); });
  if (!keepBaseFolder_) ReleaseBaseFolder();
}

void TForm1::ReleaseBaseFolder() {
  baseFolderLock_.reset();
  SetCurrentWork("");
}

std::string TForm1::OutOfMemoryMessage() const {
  if (readingPath_.empty()) return "Not enough memory";
  std::string message = "Not enough memory to convert \"" + readingPath_ + "\"";
  if (std::optional<uint64_t> size = services_.fs.FileSize(readingPath_))
    message += " (" + std::to_string(*size) + " bytes)";
  return message;
}

// From the first write of the set until its copies are made, no other conversion
// may write into the base folder; a second one waits here for the first.
bool TForm1::TakeBaseFolder() {
  if (baseFolderLock_) return true;
  static NoFolderLocks noLocks;
  FolderLocks& locks = services_.folderLocks ? *services_.folderLocks : noLocks;
  baseFolderLock_ = locks.TryLock(baseDir_);
  if (!baseFolderLock_) {
    SetText(Panel::P_MSG, kWaitingForFolder);
    if (notice_) notice_("waiting for another conversion in \"" + baseDir_ + "\" to end");
    ReadButtonOff off(*this);  // no second read command from within the wait
    while (!(baseFolderLock_ = locks.TryLock(baseDir_))) {
      if (abortRequested_) {
        ClearAfterAbort();
        lastOutcome_ = ReadOutcome::kAborted;
        return false;
      }
      ordwell::Wait(kFolderPollMilliseconds, services_.clock, [this] { ui_.ProcessMessages(); });
    }
    SetText(Panel::P_MSG, "");
  }
  // What runs killed in this folder left behind.
  services_.fs.RemoveAbandonedStaged(baseDir_);
  services_.fs.RemoveAbandonedStaged(TempDir());
  return true;
}

void TForm1::ReadCommand() {
  abortRequested_ = false;
  SetText(Panel::P_MSG, "");
  SetText(Panel::P_SNIRF, "");
  SetText(Panel::P_FILE, "");

  std::optional<std::string> chosen = ui_.AskOpenFile(Dialog::OpenDialog1, baseDir_);
  if (!chosen) {
    lastOutcome_ = ReadOutcome::kCancelled;
    return;
  }
  const std::string path = *chosen;
  readingPath_ = path;
  SetCurrentWork("converting \"" + path + "\"");
  std::optional<FileKind> kind = FileKindFromPath(path);
  if (!kind) {
    lastOutcome_ = ReadOutcome::kNotDataFile;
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
  fileLineCount_ = head.size();
  if (head.size() < headLines) {
    lastOutcome_ = ReadOutcome::kTooShort;
    return;
  }

  // A NUL would end the recording early and drop the rows after it without a word.
  // It shows only where the text ends: whenever this command ends, that is checked
  // first, and the panels are left as they were before the file was opened.
  const std::string shownType = Text(Panel::P_TYP);
  bool refused = false;
  auto refuseTextAfterNul = [&] {
    if (refused || !reader.TextAfterNul()) return;
    refused = true;
    SetText(Panel::P_FILE, "");
    SetText(Panel::P_TYP, shownType);
    throw ConversionError(Located(path, static_cast<long>(reader.LineCount()),
                                  "a NUL character ends the text in the middle of the file; the lines after it "
                                  "would be lost"));
  };
  marks_.Reset();
  SetText(Panel::P_FILE, path);
  ReadHeader(fileKind_, head, headerLines_, header_);
  marks_.MeasureMode = header_.MeasureMode;
  marks_.StartMark = header_.StartMark;
  marks_.EndMark = header_.EndMark;
  SetText(Panel::P_TYP, header_.SensorTypeText);

  if (!ResolveSensorType()) {
    refuseTextAfterNul();
    SetText(Panel::P_MSG, kSensorTypeError);
    lastOutcome_ = ReadOutcome::kSensorTypeError;
    return;
  }

  ReadChannelList(fileKind_, ChannelSlotCount(sensorTypeIndex_), head, channelTable_);
  try {
    CheckPairRows();
    SampleRowFiles rows(services_.fs, baseDir_, services_.ansi, channelTable_);
    // The first row is the header's last line.
    TextLinesSource firstRow(head, headLines - 1);
    ChainedLines rowLines(firstRow, reader);
    sampleCount_ = ReadSampleRows(rowLines, headLines - 1, header_.SamplingPeriod, channelTable_, marks_, rows, path);
    refuseTextAfterNul();
    rows.Finish();
    if (!TakeBaseFolder()) return;
    WriteIntermediateFiles(rows);
  } catch (const PlatformError&) {
    refuseTextAfterNul();
    throw;
  }
  // The recording is closed while the converter runs beside this process.
  open.reset();
  SavBtnClick();
}

void TForm1::CheckFileNameIsStorable(const std::string& path) const {
  // The name becomes the subject's name, one line of the set.
  if (FileNameOf(path).find_first_of("\r\n") != std::string::npos)
    throw PlatformError(Located(path, "the file name holds a line break, and such a name cannot be stored as the "
                                      "subject's name; rename the file"));
}

bool TForm1::ResolveSensorType() {
  std::optional<int> type = SensorTypeFromText(header_.SensorTypeText);
  // A text that names no type leaves nothing to convert with: the previous file's
  // tables would describe another probe.
  if (!type) return false;
  sensorTypeIndex_ = *type;
  if (positionMode_ == 1) {
    std::optional<int> userType = SensorTypeFromText(Text(Panel::P_TYP1));
    if (userType != type) return false;
  }
  return true;
}

void TForm1::CheckPairRows() const {
  int active = channelTable_.ActiveCount();
  int rows = PairRowCount(sensorTypeIndex_);
  if (active > rows)
    throw PlatformError(Located(Text(Panel::P_FILE), LayoutOf(fileKind_).ChannelListLine + 1,
                                "the channel list has " + std::to_string(active) + " active channels, but sensor type " +
                                    header_.SensorTypeText + " has only " + std::to_string(rows) +
                                    " source-detector pairs"));
}

void TForm1::WriteIntermediateFiles(SampleRowFiles& rows) {
  ConversionResult result;
  result.dataFilePath = Text(Panel::P_FILE);
  result.kind = fileKind_;
  result.headerLines = &headerLines_;
  result.SensorTypeIndex = sensorTypeIndex_;
  result.table = &channelTable_;
  result.sampleCount = rows.rows();
  snirfRecord_.formatVersion = "1.1";
  Layout2D layout = FillRecord(snirfRecord_, result);

  IntermediateSetWriter writer(services_.fs, baseDir_, services_.ansi);
  writer.WriteRecordFiles(snirfRecord_, layout, rows);
  Write3DStep(writer, layout);
  if (marks_.StimList.empty()) marks_.StimList.push_back(DefaultStimRow(static_cast<int>(sampleCount_), header_.SamplingPeriod));
  writer.WriteStim(marks_.StimList);
  writer.Commit();
}

void TForm1::Write3DStep(IntermediateSetWriter& writer, const Layout2D& layout) {
  const int t = sensorTypeIndex_;
  // Rows that do not match the probe's optodes one to one are refused here, where the
  // file they came from is known.
  auto checked = [&](const std::string& file, const RowList& sources, const RowList& detectors) {
    CheckOptodeCounts(file, header_.SensorTypeText, sources.size(), detectors.size(), layout.sources.size(),
                      layout.detectors.size());
  };
  if (positionMode_ == 0) {
    if (stdPositions_.Available(t)) {
      const auto type = static_cast<size_t>(t);
      checked(JoinPath(stdPos3DDir_, PositionFileName(t)), stdPositions_.StdSourceLists[type],
              stdPositions_.StdDetectorLists[type]);
      writer.Write3D(stdPositions_.StdLandmarkList, stdPositions_.StdSourceLists[type],
                     stdPositions_.StdDetectorLists[type]);
    } else {
      writer.Delete3D();
    }
    return;
  }
  FileSystem& fs = services_.fs;
  const std::string& org = Text(Panel::P_ORG);
  const std::string& other = Text(Panel::P_OTHER);
  std::string originPath = (!org.empty() && fs.FileExists(org)) ? org : std::string();
  if (other.empty() || !fs.FileExists(other) || originPath.empty()) {
    writer.Delete3D();
    return;
  }
  PositionFileContext ctx{fs, services_.ansi, services_.decimalSeparator};
  if (userPositions_.uSetPOS3D(ctx, t, originPath, other) == 1) {
    const auto type = static_cast<size_t>(t);
    checked(other, userPositions_.UserSourceLists[type], userPositions_.UserDetectorLists[type]);
    writer.Write3D(userPositions_.UserLandmarkList, userPositions_.UserSourceLists[type],
                   userPositions_.UserDetectorLists[type]);
  } else if (userPositionsRequired_) {
    throw PlatformError(userPositions_.NoRowsReason);
  } else {
    writer.Delete3D();
  }
}

void TForm1::SavBtnClick() {
  ConverterPaths paths;
  paths.converter = ConverterPath();
  paths.workingDir = baseDir_;
  paths.output = JoinPath(baseDir_, kConverterOutput);
  paths.destination = SnirfDestination(TempDir(), Text(Panel::P_FILE));

  ReadButtonOff off(*this);

  ConverterRun run(services_.fs, services_.launcher, services_.clock, *this, waitMode_);
  ConverterEnd end = run.Run(paths);
  lastOutcome_ = end == ConverterEnd::kCopied ? ReadOutcome::kConverted : ReadOutcome::kAborted;
}

}  // namespace ordwell
