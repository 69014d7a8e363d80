#include "window/study_presenter.h"

#include <iostream>

#include "platform/file_system.h"
#include "window/control_table.h"
#include "window/study_texts.h"

namespace ordwell {

StudyPresenter::StudyPresenter(TForm1& form, ConversionServices services, StudySettings& settings)
    : form_(form), services_(std::move(services)), settings_(settings) {}

void StudyPresenter::Reveal() {
  if (revealed_) return;
  revealed_ = true;
  RestorePositionSource(form_, settings_);
  ShowStudy();
}

void StudyPresenter::AddPaths(const std::vector<std::string>& paths) {
  if (busy_) return;
  std::vector<std::string> dataPaths;
  std::string snirf;
  for (const std::string& path : paths) {
    if (IsSnirfName(path)) snirf = path;
    else dataPaths.push_back(path);
  }
  const size_t before = list_.Rows().size();
  list_.AddAll(dataPaths);
  for (size_t row = before; row < list_.Rows().size(); ++row) ShowRow(row);
  if (!dataPaths.empty() || !snirf.empty()) Reveal();
  if (!snirf.empty()) ShowSnirf(snirf);
  ShowProgressLine(ListedText(list_.Rows().size()));
  ShowCommands();
}

void StudyPresenter::ConvertAll() {
  if (busy_ || list_.Empty() || form_.Converting()) return;
  busy_ = true;
  stopRequested_ = false;
  HoldFormControls(true);
  ShowCommands();

  RememberPositionSource(form_, settings_);
  summary_ = ordwell::ConvertAll(list_, services_, PositionOptions(), *this);

  busy_ = false;
  HoldFormControls(false);
  std::string said = summary_.Text();
  if (!summary_.startNotes.empty()) said += "\n" + summary_.startNotes;
  ShowProgressLine(said);
  ShowTitle(kWindowCaption);
  ShowCommands();
  // The first converted recording's picture, unless one is chosen already.
  if (SelectedRow() < 0) {
    for (size_t row = 0; row < list_.Rows().size(); ++row)
      if (list_.Rows()[row].status == RecordingStatus::kConverted) {
        SelectRow(static_cast<int>(row));
        break;
      }
  }
  SelectionChanged();
  if (closeAfterBatch_) {
    std::cerr << "ordwell: " << summary_.Text() << "\n" << std::flush;
    CloseWindow();
  }
}

bool StudyPresenter::CloseRequested() {
  if (!busy_) {
    if (revealed_) RememberPositionSource(form_, settings_);
    return true;
  }
  stopRequested_ = true;
  closeAfterBatch_ = true;
  return false;
}

// The position source chosen in the form.
BatchOptions StudyPresenter::PositionOptions() const {
  BatchOptions options;
  if (form_.PositionMode() == 1) {
    options.origin = form_.Text(Panel::P_ORG);
    options.others = form_.Text(Panel::P_OTHER);
  }
  return options;
}

std::string StudyPresenter::MakeBidsDataset(const BidsWords& words) {
  if (busy_ || list_.Empty()) return {};
  busy_ = true;
  ShowCommands();
  ShowTitle(BusyTitle("Making the BIDS dataset " + words.root));
  const std::string said = MakeBidsDatasetOf(words, list_, PositionOptions(), services_);
  busy_ = false;
  ShowTitle(kWindowCaption);
  ShowCommands();
  ShowProgressLine(said);
  return said;
}

void StudyPresenter::RowChanged(size_t row) {
  ShowRow(row);
  if (list_.Rows()[row].status == RecordingStatus::kConverting) ScrollToRow(row);
}

void StudyPresenter::Progress(size_t index, size_t count, const std::string& step) {
  const StudyProgressText text = ProgressOf(list_, index, count, step);
  ShowProgressLine(text.line);
  ShowTitle(text.title);
}

std::string StudyPresenter::SelectedSnirf() const {
  const int row = SelectedRow();
  if (row < 0 || row >= static_cast<int>(list_.Rows().size())) return {};
  const StudyRecording& recording = list_.Rows()[static_cast<size_t>(row)];
  return recording.status == RecordingStatus::kConverted ? recording.snirfPath : std::string();
}

void StudyPresenter::SelectionChanged() {
  if (busy_) return;
  const std::string snirf = SelectedSnirf();
  PictureScreen& picture = PictureOnScreen();
  // A row without a SNIRF file shows none; a file that could not be read is read again.
  if (snirf.empty() && SelectedRow() >= 0) picture.Clear();
  else if (!snirf.empty() && (snirf != picture.File() || !picture.HasPicture())) picture.ShowFile(snirf);
  ShowCommands();
}

void StudyPresenter::ShowSnirf(const std::string& snirfPath) {
  Reveal();
  SelectRow(-1);
  PictureScreen& picture = PictureOnScreen();
  picture.ShowFile(snirfPath);
  ShowProgressLine(picture.HasPicture() ? snirfPath : picture.Problem());
  ShowCommands();
}

bool StudyPresenter::Usable(StudyCommand command) const {
  switch (command) {
    case StudyCommand::kConvertAll:
    case StudyCommand::kMakeBids:
      return !busy_ && !list_.Empty();
    case StudyCommand::kStop:
      return busy_;
    case StudyCommand::kOpenFolder:
      return !SelectedSnirf().empty() || !PictureOnScreen().File().empty();
    case StudyCommand::kAddFiles:
    case StudyCommand::kAddFolder:
      return !busy_;
    case StudyCommand::kOpenSnirf:
      return true;
  }
  return true;
}

void StudyPresenter::Run(StudyCommand command) {
  switch (command) {
    case StudyCommand::kAddFiles:
      return AddFiles();
    case StudyCommand::kAddFolder:
      return AddFolder();
    case StudyCommand::kConvertAll:
      return ConvertAll();
    case StudyCommand::kStop:
      return RequestStop();
    case StudyCommand::kOpenSnirf:
      return OpenSnirf();
    case StudyCommand::kOpenFolder:
      return OpenFolderOfShown();
    case StudyCommand::kMakeBids:
      return AskAndMakeBids();
  }
}

void StudyPresenter::AddFiles() {
  if (busy_) return;
  const std::vector<std::string> files = AskFiles(settings_.Value(kFilesFolderKey));
  if (files.empty()) return;
  settings_.SetValue(kFilesFolderKey, FolderOf(files.front()));
  AddPaths(files);
}

void StudyPresenter::AddFolder() {
  if (busy_) return;
  const std::optional<std::string> folder = AskFolder(settings_.Value(kFilesFolderKey));
  if (!folder) return;
  settings_.SetValue(kFilesFolderKey, *folder);
  AddPaths({*folder});
}

void StudyPresenter::OpenSnirf() {
  const std::optional<std::string> file = AskSnirf(settings_.Value(kSnirfFolderKey));
  if (!file) return;
  settings_.SetValue(kSnirfFolderKey, FolderOf(*file));
  ShowSnirf(*file);
}

void StudyPresenter::AskAndMakeBids() {
  if (busy_ || list_.Empty()) return;
  if (lastBids_.root.empty()) lastBids_.root = settings_.Value(kBidsFolderKey);
  const std::optional<BidsWords> words = AskBids(lastBids_);
  if (!words) return;
  lastBids_ = *words;
  settings_.SetValue(kBidsFolderKey, lastBids_.root);
  MakeBidsDataset(lastBids_);
}

void StudyPresenter::OpenFolderOfShown() {
  std::string file = SelectedSnirf();
  if (file.empty()) file = PictureOnScreen().File();
  if (file.empty()) return;
  OpenFolder(FolderOf(file));
}

}  // namespace ordwell
