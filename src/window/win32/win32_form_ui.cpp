#include "window/win32/win32_form_ui.h"

#include <algorithm>
#include <cstring>

#include "window/control_layout.h"
#include "window/run_window.h"
#include "window/win32/file_dialogs.h"
#include "platform/windows_api.h"

namespace ordwell::win32 {
namespace {

constexpr const wchar_t* kFormClass = L"OrdwellForm";
constexpr const wchar_t* kBarClass = L"OrdwellButtonBar";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// The controls' text and ground in the button-face colour of a dialog.
LRESULT FaceColoured(HDC dc) {
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The raised bar that holds the radio group and two buttons; what they say goes on
// to the form.
LRESULT CALLBACK BarProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetParent(bar), message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(bar, &paint);
      RECT edge;
      GetClientRect(bar, &edge);
      DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
      EndPaint(bar, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(bar, message, wParam, lParam);
  }
}

void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = DefWindowProcW;  // replaced by the form's own once it exists
  form.hInstance = GetModuleHandleW(nullptr);
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  form.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  RegisterClassExW(&form);
  WNDCLASSEXW bar = form;
  bar.lpfnWndProc = BarProcedure;
  bar.lpszClassName = kBarClass;
  bar.hIcon = nullptr;
  RegisterClassExW(&bar);
}

const DialogEntry& EntryOf(Dialog dialog) {
  for (const DialogEntry& entry : kDialogs)
    if (entry.dialog == dialog) return entry;
  return kDialogs[0];
}

HMENU IdMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

Win32FormUi::Win32FormUi() {
  RegisterClasses();
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  window_ = CreateWindowExW(kFormExStyle, kFormClass, Wide(kWindowCaption).c_str(), kFormStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // Wine without an X display, say, or a service's invisible window station.
  if (!window_) throw NoDisplay("the window cannot be created: " + LastSystemReason());
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  BuildControls();
  // Placed before FormCreate runs, so that a start-up error box comes up where the
  // window is going to be.
  CentreOnScreen();
}

Win32FormUi::~Win32FormUi() {
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
  DestroyWindow(window_);
}

void Win32FormUi::BuildControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HFONT textFont = fonts_.Get(kTextFont);
  HWND bar = nullptr;
  for (size_t i = 0; i < kControls.size(); ++i) {
    const ControlEntry& entry = kControls[i];
    const std::wstring caption = Wide(entry.caption);
    HWND parent = entry.parent == ControlParent::ButtonBar ? bar : window_;
    const wchar_t* kind = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    HFONT font = textFont;
    switch (entry.kind) {
      case ControlKind::Label:
        style |= SS_LEFT | SS_NOPREFIX;
        font = fonts_.Fitting(kTextFont, caption, entry.width);
        break;
      case ControlKind::TextPanel:
        // One line, left-aligned, in a lowered frame; never markup, never edited.
        style |= SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX;
        exStyle |= WS_EX_STATICEDGE;
        break;
      case ControlKind::Button:
        kind = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        font = fonts_.Fitting(kButtonFont, caption, entry.width - 2 * GetSystemMetrics(SM_CXEDGE) - 8);
        break;
      case ControlKind::ButtonBar:
        kind = kBarClass;
        exStyle |= WS_EX_CONTROLPARENT;
        break;
      case ControlKind::RadioGroup:
        kind = L"BUTTON";
        style |= BS_GROUPBOX;
        break;
    }
    HWND control = CreateWindowExW(exStyle, kind, caption.c_str(), style, entry.left, entry.top, entry.width,
                                   entry.height, parent, IdMenu(kFirstControlId + static_cast<int>(i)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    controls_[i] = control;
    if (entry.kind == ControlKind::ButtonBar) bar = control;
    if (entry.kind != ControlKind::RadioGroup) continue;
    // The items in the group's columns, siblings of the group in the bar.
    const int captionHeight = fonts_.LineHeight(textFont);
    for (size_t item = 0; item < kPositionItems.size(); ++item) {
      const ControlBox box = RadioItemBox(entry, static_cast<int>(item), captionHeight);
      HWND radio = CreateWindowExW(0, L"BUTTON", Wide(kPositionItems[item]).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON | (item == 0 ? WS_GROUP : 0),
                                   entry.left + box.left, entry.top + box.top, box.width, box.height, parent,
                                   IdMenu(kFirstPositionItemId + static_cast<int>(item)), instance, nullptr);
      SendMessageW(radio, WM_SETFONT, reinterpret_cast<WPARAM>(textFont), FALSE);
      positionItems_[item] = radio;
    }
  }
}

HWND Win32FormUi::ControlNamed(const char* name) const {
  for (size_t i = 0; i < kControls.size(); ++i)
    if (std::strcmp(kControls[i].name, name) == 0) return controls_[i];
  return nullptr;
}

HWND Win32FormUi::ButtonHandle(Button button) const { return ControlNamed(ButtonName(button)); }

void Win32FormUi::ShowText(Panel panel, const std::string& text) {
  SetWindowTextW(ControlNamed(PanelName(panel)), Wide(text).c_str());
}

void Win32FormUi::ShowEnabled(Button button, bool enabled) { EnableWindow(ButtonHandle(button), enabled); }

void Win32FormUi::ShowPositionMode(int item) {
  for (size_t i = 0; i < positionItems_.size(); ++i)
    SendMessageW(positionItems_[i], BM_SETCHECK, static_cast<int>(i) == (item == 1 ? 1 : 0) ? BST_CHECKED : BST_UNCHECKED,
                 0);
}

std::optional<std::string> Win32FormUi::AskOpenFile(Dialog dialog, const std::string& initialFolder) {
  return win32::AskOpenFile(window_, {EntryOf(dialog).filter}, initialFolder);
}

void Win32FormUi::ShowError(const std::string& message) { ShowErrorBox(window_, message); }

void Win32FormUi::SetCursor(CursorShape shape) {
  hourglass_ = shape == CursorShape::Hourglass;
  ::SetCursor(LoadCursorW(nullptr, hourglass_ ? IDC_WAIT : IDC_ARROW));
}

// Input, painting, timers and close requests; the handlers they trigger run here,
// inside the handler that is waiting.
void Win32FormUi::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
      return;
    }
    Dispatch(message);
  }
}

// Goes the way of the close box: the close query decides, and the window hides at once;
// the loop ends once the running handler has returned to it.
void Win32FormUi::CloseWindow() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void Win32FormUi::Dispatch(MSG& message) {
  if (shortcuts_ && TranslateAcceleratorW(window_, shortcuts_, &message)) return;
  if (IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32FormUi::RunUntilClosed() {
  MSG message;
  while (!closed_ && GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

void Win32FormUi::ShowCentred() {
  CentreOnScreen();
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void Win32FormUi::CentreOnScreen() {
  RECT frame;
  GetWindowRect(window_, &frame);
  RECT room;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &room, 0);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, room.left + std::max(0L, (room.right - room.left - width) / 2),
               room.top + std::max(0L, (room.bottom - room.top - height) / 2), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Win32FormUi::SetTitle(const std::string& title) { SetWindowTextW(window_, Wide(title).c_str()); }

LRESULT CALLBACK Win32FormUi::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32FormUi*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32FormUi::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (messageHook && messageHook(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) break;
      const int id = LOWORD(wParam);
      for (int b = 0; b < kButtonCount; ++b)
        if (GetDlgCtrlID(ButtonHandle(Button(b))) == id && onButton) onButton(Button(b));
      const int item = id - kFirstPositionItemId;
      if (item >= 0 && item < static_cast<int>(positionItems_.size()) && onPositionItem) onPositionItem(item);
      return 0;
    }
    case WM_CLOSE:
      if (!closeQuery || closeQuery()) {
        ShowWindow(window_, SW_HIDE);
        closed_ = true;
      }
      return 0;
    case WM_SETCURSOR:
      if (hourglass_ && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return FaceColoured(reinterpret_cast<HDC>(wParam));
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace ordwell::win32
