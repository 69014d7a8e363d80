#include "window/win32/bids_window.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "window/win32/file_dialogs.h"
#include "platform/windows_api.h"

namespace ordwell::win32 {
namespace {

constexpr const wchar_t* kBidsClass = L"OrdwellBidsWords";
constexpr int kBrowseId = 500;
constexpr int kFirstEditId = 510;
constexpr int kWidth = 470;
constexpr int kRowHeight = 30;
constexpr int kEditLeft = 120;

struct Field {
  const char* label;
  std::string BidsWords::*word;
  const char* placeholder;
};

const std::array<Field, 6> kFields{{
    {"Dataset &folder:", &BidsWords::root, ""},
    {"&Task:", &BidsWords::task, ""},
    {"&Subject:", &BidsWords::sub, "from each file's name"},
    {"S&ession:", &BidsWords::ses, "none"},
    {"&Acquisition:", &BidsWords::acq, "none"},
    {"&Run:", &BidsWords::run, "none"},
}};

struct Asking {
  HWND window = nullptr;
  std::array<HWND, kFields.size()> edits{};
  bool done = false;
  std::optional<BidsWords> words;
};

std::string TextOf(HWND edit) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
  std::string word = Utf8(text.c_str());
  const size_t first = word.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return word.substr(first, word.find_last_not_of(" \t") - first + 1);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* asking = reinterpret_cast<Asking*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!asking) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          BidsWords words;
          for (size_t i = 0; i < kFields.size(); ++i) words.*kFields[i].word = TextOf(asking->edits[i]);
          asking->words = words;
          asking->done = true;
          return 0;
        }
        case IDCANCEL:
          asking->done = true;
          return 0;
        case kBrowseId:
          if (const std::optional<std::string> folder = AskFolder(window, "Dataset folder"))
            SetWindowTextW(asking->edits[0], Wide(*folder).c_str());
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      asking->done = true;
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND Child(HWND parent, const wchar_t* kind, const std::string& text, DWORD style, int id, int left, int top, int width,
           int height, HFONT font, DWORD exStyle = 0) {
  HWND control = CreateWindowExW(exStyle, kind, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, left, top, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

}  // namespace

std::optional<BidsWords> AskBidsWords(HWND owner, const BidsWords& start) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = Procedure;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    kind.lpszClassName = kBidsClass;
    RegisterClassExW(&kind);
    registered = true;
  }
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  const int height = 12 + static_cast<int>(kFields.size()) * kRowHeight + 44;
  RECT frame{0, 0, kWidth, height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  RECT over;
  GetWindowRect(owner, &over);
  Asking asking;
  asking.window = CreateWindowExW(exStyle, kBidsClass, L"Make BIDS dataset", style, over.left + 40, over.top + 60,
                                  frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(asking.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&asking));
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (size_t i = 0; i < kFields.size(); ++i) {
    const int top = 12 + static_cast<int>(i) * kRowHeight;
    Child(asking.window, L"STATIC", kFields[i].label, SS_LEFT, -1, 12, top + 3, kEditLeft - 16, 20, font);
    const int width = kWidth - kEditLeft - 12 - (i == 0 ? 90 : 0);
    asking.edits[i] = Child(asking.window, L"EDIT", start.*kFields[i].word, WS_TABSTOP | ES_AUTOHSCROLL,
                            kFirstEditId + static_cast<int>(i), kEditLeft, top, width, 23, font, WS_EX_CLIENTEDGE);
    if (*kFields[i].placeholder)
      SendMessageW(asking.edits[i], EM_SETCUEBANNER, FALSE,
                   reinterpret_cast<LPARAM>(Wide(kFields[i].placeholder).c_str()));
    if (i == 0)
      Child(asking.window, L"BUTTON", "&Browse…", WS_TABSTOP | BS_PUSHBUTTON, kBrowseId, kWidth - 12 - 82, top, 82, 23,
            font);
  }
  const int buttonsTop = height - 36;
  Child(asking.window, L"BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, kWidth - 12 - 2 * 82 - 8, buttonsTop, 82,
        25, font);
  Child(asking.window, L"BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, kWidth - 12 - 82, buttonsTop, 82, 25,
        font);

  EnableWindow(owner, FALSE);
  ShowWindow(asking.window, SW_SHOW);
  SetFocus(asking.edits[0]);
  MSG message;
  while (!asking.done) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
      break;
    }
    if (IsDialogMessageW(asking.window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  DestroyWindow(asking.window);
  return asking.words;
}

}  // namespace ordwell::win32
