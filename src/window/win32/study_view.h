#pragma once
// The study below the form, once files are listed: the recordings, "Convert all",
// the picture of the selected one. Started without files the window stays the form
// alone; a drop, a file on the command line or "Open SNIRF…" opens the pane.
#include "platform/windows_api.h"
#include <shellapi.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "study/study_batch.h"
#include "window/study_bids.h"
#include "window/study_commands.h"
#include "window/study_settings.h"
#include "window/win32/form_window.h"
#include "window/win32/picture_panel.h"

namespace ordwell::win32 {

class StudyView : private StudyNews {
 public:
  // Lives inside `window`'s client area, below the form; `settings` keeps the last
  // folders and the position source between runs.
  StudyView(FormWindow& window, ConversionServices services, StudySettings& settings);
  ~StudyView() override;
  StudyView(const StudyView&) = delete;
  StudyView& operator=(const StudyView&) = delete;

  // Lists data files and the data files of folders; SNIRF files are shown instead.
  void AddPaths(const std::vector<std::string>& paths);
  // Converts every listed recording not converted yet, with the form's position source.
  void ConvertAll();
  void RequestStop() { stopRequested_ = true; }
  void ShowSnirf(const std::string& snirfPath);
  // Makes a BIDS dataset of the listed files as `ordwell bids` does; what it said.
  std::string MakeBidsDataset(const BidsWords& words);
  bool Busy() const { return busy_; }
  const RecordingList& List() const { return list_; }

 private:
  // StudyNews
  void RowChanged(size_t row) override;
  void Progress(size_t index, size_t count, const std::string& step) override;
  void ProcessMessages() override { window_.Ui().ProcessMessages(); }
  bool StopRequested() override { return stopRequested_; }

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Run(StudyCommand command);
  void BuildControls();
  void Reveal();
  void Place();
  void ShowRow(size_t row);
  void SetProgress(const std::string& text);
  void SelectionChanged();
  void SelectRow(int row);
  int SelectedRow() const;
  std::string SelectedSnirf() const;
  void UpdateButtons();
  void AskFiles();
  void AskFolder();
  void AskSnirf();
  void AskBids();
  void OpenFolderOfSelected();
  BatchOptions PositionOptions() const;
  void Dropped(HDROP drop);

  FormWindow& window_;
  ConversionServices services_;
  StudySettings& settings_;
  RecordingList list_;
  StudyBatchSummary summary_;
  bool busy_ = false;
  bool stopRequested_ = false;
  bool closeAfterBatch_ = false;
  bool revealed_ = false;
  BidsWords lastBids_;

  std::array<HWND, kStudyCommands.size()> buttons_{};
  HWND progress_ = nullptr;
  HWND listView_ = nullptr;
  std::unique_ptr<PicturePanel> picture_;
  HACCEL shortcuts_ = nullptr;
};

}  // namespace ordwell::win32
