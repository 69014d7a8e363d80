#pragma once
// The study below the form, once files are listed: the recordings, "Convert all",
// the picture of the selected one. Started without files the window stays the form
// alone; a drop, a file on the command line or "Open SNIRF…" opens the pane.
#include <QWidget>
#include <string>
#include <vector>

#include "study/study_batch.h"
#include "window/qt/bids_dialog.h"
#include "window/qt/form_window.h"
#include "window/study_commands.h"

class QAction;
class QLabel;
class QPushButton;
class QSettings;
class QTableWidget;

namespace ordwell {

class PictureView;

class StudyPane : public QWidget, private StudyNews {
 public:
  // Lives inside `window`'s screen; `settings` keeps the last folders between runs.
  StudyPane(FormWindow& window, ConversionServices services, QSettings& settings);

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
  QTableWidget& Table() const { return *table_; }
  PictureView& Picture() const { return *picture_; }
  QLabel& ProgressLine() const { return *progress_; }
  const StudyBatchSummary& LastSummary() const { return summary_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // StudyNews
  void RowChanged(size_t row) override;
  void Progress(size_t index, size_t count, const std::string& step) override;
  void ProcessMessages() override;
  bool StopRequested() override { return stopRequested_; }

  void BuildControls();
  void Run(StudyCommand command);
  void Reveal();
  void FitBelowForm();
  void ShowRow(size_t row);
  void SelectionChanged();
  void UpdateButtons();
  void AskFiles();
  void AskFolder();
  void AskSnirf();
  void AskBids();
  BatchOptions PositionOptions() const;
  void RememberPositionSource();
  void RestorePositionSource();
  void OpenFolderOfSelected();
  void SetBusyTitle(const std::string& what);
  std::string SelectedSnirf() const;

  FormWindow& window_;
  ConversionServices services_;
  QSettings& settings_;
  RecordingList list_;
  StudyBatchSummary summary_;
  bool busy_ = false;
  bool stopRequested_ = false;
  bool closeAfterBatch_ = false;

  QTableWidget* table_ = nullptr;
  PictureView* picture_ = nullptr;
  QLabel* progress_ = nullptr;
  QPushButton* convertButton_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QPushButton* openFolderButton_ = nullptr;
  QPushButton* bidsButton_ = nullptr;
  BidsWords lastBids_;
  std::vector<QWidget*> idleOnly_;  // usable only while no batch runs
};

}  // namespace ordwell
