#pragma once
// The study below the form, once files are listed: the recordings, "Convert all",
// the picture of the selected one. Started without files the window stays the form
// alone; a drop, a file on the command line or "Open SNIRF…" opens the pane. What
// the commands do is the StudyPresenter's; this shows it in Win32 controls.
#include "platform/windows_api.h"
#include <shellapi.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "window/study_presenter.h"
#include "window/win32/form_window.h"
#include "window/win32/picture_panel.h"

namespace ordwell::win32 {

class StudyView : public StudyPresenter {
 public:
  // Lives inside `window`'s client area, below the form; `settings` keeps the last
  // folders and the position source between runs.
  StudyView(FormWindow& window, ConversionServices services, StudySettings& settings);
  ~StudyView() override;
  StudyView(const StudyView&) = delete;
  StudyView& operator=(const StudyView&) = delete;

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
  PictureScreen& PictureOnScreen() const override { return *picture_; }
  std::vector<std::string> AskFiles(const std::string& initialFolder) override;
  std::optional<std::string> AskFolder(const std::string& initialFolder) override;
  std::optional<std::string> AskSnirf(const std::string& initialFolder) override;
  std::optional<BidsWords> AskBids(const BidsWords& start) override;
  void OpenFolder(const std::string& folder) override;
  void CloseWindow() override;
  void ProcessMessages() override { window_.Ui().ProcessMessages(); }

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void BuildControls();
  void Place();
  void Dropped(HDROP drop);

  FormWindow& window_;
  bool shown_ = false;
  std::array<HWND, kStudyCommands.size()> buttons_{};
  HWND progress_ = nullptr;
  HWND listView_ = nullptr;
  std::unique_ptr<PicturePanel> picture_;
  HACCEL shortcuts_ = nullptr;
  std::vector<std::pair<HWND, bool>> heldFormControls_;  // and whether each was usable
};

}  // namespace ordwell::win32
