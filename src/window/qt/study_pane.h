#pragma once
// The study below the form, once files are listed: the recordings, "Convert all",
// the picture of the selected one. Started without files the window stays the form
// alone; a drop, a file on the command line or "Open SNIRF…" opens the pane. What
// the commands do is the StudyPresenter's; this shows it in Qt widgets.
#include <QWidget>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "window/qt/bids_dialog.h"
#include "window/qt/form_window.h"
#include "window/qt/qt_study_settings.h"
#include "window/study_presenter.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ordwell {

class PictureView;

class StudyPane : public QWidget, private QtStudySettings, public StudyPresenter {
 public:
  // Lives inside `window`'s screen; `settings` keeps the last folders between runs.
  StudyPane(FormWindow& window, ConversionServices services, QSettings& settings);
  ~StudyPane() override;

  QTableWidget& Table() const { return *table_; }
  PictureView& Picture() const { return *picture_; }
  QLabel& ProgressLine() const { return *progress_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // StudyPresenter
  void ShowRow(size_t row) override;
  void ScrollToRow(size_t row) override;
  void ShowProgressLine(const std::string& text) override;
  void ShowTitle(const std::string& title) override;
  void ShowStudy() override;
  void ShowCommands() override;
  void HoldFormControls(bool hold) override;
  int SelectedRow() const override;
  void SelectRow(int row) override;
  PictureScreen& PictureOnScreen() const override;
  std::vector<std::string> AskFiles(const std::string& initialFolder) override;
  std::optional<std::string> AskFolder(const std::string& initialFolder) override;
  std::optional<std::string> AskSnirf(const std::string& initialFolder) override;
  std::optional<BidsWords> AskBids(const BidsWords& start) override;
  void OpenFolder(const std::string& folder) override;
  void CloseWindow() override;
  void ProcessMessages() override;

  void BuildControls();
  void FitBelowForm();

  FormWindow& window_;
  QTableWidget* table_ = nullptr;
  PictureView* picture_ = nullptr;
  QLabel* progress_ = nullptr;
  std::array<QPushButton*, kStudyCommands.size()> buttons_{};
  std::vector<std::pair<QWidget*, bool>> heldFormControls_;  // and whether each was usable
};

}  // namespace ordwell
