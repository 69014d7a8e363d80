#pragma once
// The form as a native Windows window: every control of the control table, shown as
// TForm1 says. Clicks and close requests go to the handlers it is given.
#include "platform/windows_api.h"

#include <array>
#include <functional>
#include <string>

#include "window/control_table.h"
#include "window/form_ui.h"
#include "window/win32/font_set.h"

namespace ordwell::win32 {

class Win32FormUi : public FormUi {
 public:
  Win32FormUi();
  ~Win32FormUi() override;
  Win32FormUi(const Win32FormUi&) = delete;
  Win32FormUi& operator=(const Win32FormUi&) = delete;

  // FormUi
  void ShowText(Panel panel, const std::string& text) override;
  void ShowEnabled(Button button, bool enabled) override;
  void ShowPositionMode(int item) override;
  std::optional<std::string> AskOpenFile(Dialog dialog, const std::string& initialFolder) override;
  void ShowError(const std::string& message) override;
  void SetCursor(CursorShape shape) override;
  void ProcessMessages() override;
  void CloseWindow() override;

  // What the controls do.
  std::function<void(Button)> onButton;
  std::function<void(int item)> onPositionItem;
  // Asked on every request to close the window; false keeps it open.
  std::function<bool()> closeQuery;
  // Sees every message of the window first; true when it has handled it.
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> messageHook;

  void ShowCentred();
  // Runs the message loop until the window has closed and the handler that closed
  // it has returned.
  void RunUntilClosed();
  // Handles one message of the loop: the keyboard shortcuts, Tab between controls.
  void Dispatch(MSG& message);
  void UseShortcuts(HACCEL shortcuts) { shortcuts_ = shortcuts; }
  bool Closed() const { return closed_; }

  HWND Handle() const { return window_; }
  HWND ButtonHandle(Button button) const;
  HWND PositionItemHandle(int item) const { return positionItems_[static_cast<size_t>(item)]; }
  void SetTitle(const std::string& title);
  FontSet& Fonts() { return fonts_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  void CentreOnScreen();
  HWND ControlNamed(const char* name) const;

  HWND window_ = nullptr;
  FontSet fonts_;
  std::array<HWND, kControls.size()> controls_{};
  std::array<HWND, kPositionItems.size()> positionItems_{};
  HACCEL shortcuts_ = nullptr;
  bool hourglass_ = false;
  bool closed_ = false;
};

// Control ids: a control's place in kControls, the radio items after them.
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstPositionItemId = 200;

}  // namespace ordwell::win32
