#pragma once
// The study below the form, once files are listed, without a toolkit: what its
// commands do and in what order, and what the screen is told. Each window derives
// from it, shows what it is told and asks the user what it is asked.
#include <optional>
#include <string>
#include <vector>

#include "study/study_batch.h"
#include "window/form1.h"
#include "window/picture_screen.h"
#include "window/study_bids.h"
#include "window/study_commands.h"
#include "window/study_settings.h"

namespace ordwell {

class StudyPresenter : protected StudyNews {
 public:
  // `form` gives the position source; `settings` keeps the last folders and the
  // position source between runs.
  StudyPresenter(TForm1& form, ConversionServices services, StudySettings& settings);

  // Lists data files and the data files of folders; SNIRF files are shown instead.
  void AddPaths(const std::vector<std::string>& paths);
  // Converts every listed recording not converted yet, with the form's position source.
  void ConvertAll();
  void RequestStop() { stopRequested_ = true; }
  void ShowSnirf(const std::string& snirfPath);
  // Makes a BIDS dataset of the listed files as `ordwell bids` does; what it said.
  std::string MakeBidsDataset(const BidsWords& words);
  void Run(StudyCommand command);
  // The user wants the window closed: true to close it now. During a batch the file
  // at hand is stopped and cleaned up, and the window closes once the batch has said
  // what it did.
  bool CloseRequested();
  // The screen's selection of a row changed.
  void SelectionChanged();

  bool Busy() const { return busy_; }
  bool Usable(StudyCommand command) const;
  const RecordingList& List() const { return list_; }
  const StudyBatchSummary& LastSummary() const { return summary_; }

 protected:
  // The screen: the list, the progress line, the title.
  virtual void ShowRow(size_t row) = 0;
  virtual void ScrollToRow(size_t row) = 0;
  virtual void ShowProgressLine(const std::string& text) = 0;
  virtual void ShowTitle(const std::string& title) = 0;
  // Grows the window below the form, the form keeping its place and size.
  virtual void ShowStudy() = 0;
  // Each command usable or not, as Usable says.
  virtual void ShowCommands() = 0;
  // The form's own commands wait while a batch holds the base folder; false gives
  // them back as they were.
  virtual void HoldFormControls(bool hold) = 0;
  virtual int SelectedRow() const = 0;  // -1: none
  virtual void SelectRow(int row) = 0;  // -1: none
  virtual PictureScreen& PictureOnScreen() const = 0;
  // The user's answers; nothing (or none) when cancelled.
  virtual std::vector<std::string> AskFiles(const std::string& initialFolder) = 0;
  virtual std::optional<std::string> AskFolder(const std::string& initialFolder) = 0;
  virtual std::optional<std::string> AskSnirf(const std::string& initialFolder) = 0;
  virtual std::optional<BidsWords> AskBids(const BidsWords& start) = 0;
  virtual void OpenFolder(const std::string& folder) = 0;
  virtual void CloseWindow() = 0;

  // StudyNews (ProcessMessages is the screen's).
  void RowChanged(size_t row) override;
  void Progress(size_t index, size_t count, const std::string& step) override;
  bool StopRequested() override { return stopRequested_; }

 private:
  void Reveal();
  std::string SelectedSnirf() const;
  BatchOptions PositionOptions() const;
  void AddFiles();
  void AddFolder();
  void OpenSnirf();
  void AskAndMakeBids();
  void OpenFolderOfShown();

  TForm1& form_;
  ConversionServices services_;
  StudySettings& settings_;
  RecordingList list_;
  StudyBatchSummary summary_;
  BidsWords lastBids_;
  bool busy_ = false;
  bool stopRequested_ = false;
  bool closeAfterBatch_ = false;
  bool revealed_ = false;
};

}  // namespace ordwell
