#include "window/win32/study_view.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "window/control_table.h"
#include "window/study_layout.h"
#include "window/study_texts.h"
#include "window/win32/bids_window.h"
#include "window/win32/file_dialogs.h"

namespace ordwell::win32 {
namespace {

constexpr int kFirstCommandId = 300;  // + the command's place in kStudyCommands
constexpr int kListId = 400;
constexpr int kPictureId = 401;
constexpr int kProgressId = 402;
constexpr int kButtonHeight = 25;
constexpr int kButtonPadding = 16;

HMENU IdMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

int CommandId(StudyCommand command) {
  for (size_t i = 0; i < kStudyCommands.size(); ++i)
    if (kStudyCommands[i].command == command) return kFirstCommandId + static_cast<int>(i);
  return 0;
}

// Ctrl+Return converts all, Ctrl+O opens a SNIRF file, Ctrl+Shift+A and Ctrl+Shift+F
// add files and a folder; Esc stops (the window's cancel key).
HACCEL MakeShortcuts() {
  ACCEL keys[] = {
      {FCONTROL | FVIRTKEY, VK_RETURN, static_cast<WORD>(CommandId(StudyCommand::kConvertAll))},
      {FCONTROL | FVIRTKEY, 'O', static_cast<WORD>(CommandId(StudyCommand::kOpenSnirf))},
      {FCONTROL | FSHIFT | FVIRTKEY, 'A', static_cast<WORD>(CommandId(StudyCommand::kAddFiles))},
      {FCONTROL | FSHIFT | FVIRTKEY, 'F', static_cast<WORD>(CommandId(StudyCommand::kAddFolder))},
  };
  return CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

// A list cell holds one line.
std::wstring OneLine(const std::string& text) {
  std::wstring line = Wide(text);
  std::replace(line.begin(), line.end(), L'\n', L' ');
  return line;
}

}  // namespace

StudyView::StudyView(FormWindow& window, ConversionServices services, StudySettings& settings)
    : StudyPresenter(window.Form(), std::move(services), settings), window_(window) {
  BuildControls();
  ShowCommands();
  Win32FormUi& form = window_.Ui();
  shortcuts_ = MakeShortcuts();
  form.UseShortcuts(shortcuts_);
  form.messageHook = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return OnMessage(message, wParam, lParam, result);
  };
  DragAcceptFiles(form.Handle(), TRUE);
}

StudyView::~StudyView() {
  window_.Ui().messageHook = nullptr;
  window_.Ui().UseShortcuts(nullptr);
  DestroyAcceleratorTable(shortcuts_);
}

void StudyView::BuildControls() {
  Win32FormUi& form = window_.Ui();
  HWND parent = form.Handle();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HFONT font = form.Fonts().Get(kTextFont);
  for (size_t i = 0; i < kStudyCommands.size(); ++i) {
    buttons_[i] = CreateWindowExW(0, L"BUTTON", Wide(kStudyCommands[i].caption).c_str(),
                                  WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10, parent,
                                  IdMenu(kFirstCommandId + static_cast<int>(i)), instance, nullptr);
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  progress_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 10, 10, parent,
                              IdMenu(kProgressId), instance, nullptr);
  SendMessageW(progress_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  listView_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 10, 10,
                              parent, IdMenu(kListId), instance, nullptr);
  SendMessageW(listView_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(listView_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const int widths[] = {160, 90, 100, 560};
  for (size_t column = 0; column < kStudyColumns.size(); ++column) {
    std::wstring title = Wide(kStudyColumns[column]);
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT | LVCF_WIDTH;
    entry.pszText = title.data();
    entry.cx = widths[column];
    SendMessageW(listView_, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&entry));
  }
  picture_ = std::make_unique<PicturePanel>(parent, kPictureId);
}

// The window grows below the form; the form keeps its place and size.
void StudyView::ShowStudy() {
  shown_ = true;
  HWND window = window_.Ui().Handle();
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) | WS_THICKFRAME | WS_MINIMIZEBOX |
                      WS_MAXIMIZEBOX;
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  SetWindowLongPtrW(window, GWL_STYLE, style);
  RECT client;
  GetClientRect(window, &client);
  RECT frame{0, 0, std::max<LONG>(client.right, kStudyStartWidth),
             std::max<LONG>(client.bottom, kClientHeight + kStudyStartHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  // Grown from the form's place: moved so that the whole window is on the screen.
  RECT now;
  GetWindowRect(window, &now);
  RECT room;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &room, 0);
  const LONG left = std::clamp(now.left, room.left, std::max(room.left, room.right - width));
  const LONG top = std::clamp(now.top, room.top, std::max(room.top, room.bottom - height));
  for (HWND button : buttons_) ShowWindow(button, SW_SHOW);
  for (HWND control : {progress_, listView_, picture_->Handle()}) ShowWindow(control, SW_SHOW);
  SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_FRAMECHANGED);
  Place();
}

void StudyView::Place() {
  Win32FormUi& form = window_.Ui();
  RECT client;
  GetClientRect(form.Handle(), &client);
  HFONT font = form.Fonts().Get(kTextFont);
  std::array<int, kStudyCommands.size()> widths{};
  for (size_t i = 0; i < kStudyCommands.size(); ++i)
    widths[i] = form.Fonts().TextWidth(font, Wide(kStudyCommands[i].caption)) + kButtonPadding;
  const StudyPaneBoxes boxes =
      StudyPaneLayout(client.right, client.bottom, widths, kButtonHeight, 2 * form.Fonts().LineHeight(font) + 2);
  auto place = [](HWND control, const ControlBox& box) {
    MoveWindow(control, box.left, box.top, box.width, box.height, TRUE);
  };
  for (size_t i = 0; i < buttons_.size(); ++i) place(buttons_[i], boxes.buttons[i]);
  place(progress_, boxes.progress);
  place(listView_, boxes.list);
  // The last column, the SNIRF file or the reason, takes what the others leave.
  SendMessageW(listView_, LVM_SETCOLUMNWIDTH, kStudyColumns.size() - 1, LVSCW_AUTOSIZE_USEHEADER);
  place(picture_->Handle(), boxes.picture);
}

bool StudyView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        if (Busy()) RequestStop();
        return true;
      }
      const int index = id - kFirstCommandId;
      if (index < 0 || index >= static_cast<int>(kStudyCommands.size())) return false;
      Run(kStudyCommands[static_cast<size_t>(index)].command);
      return true;
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      if (note->idFrom != kListId || note->code != LVN_ITEMCHANGED) return false;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
        SelectionChanged();
      return true;
    }
    case WM_DROPFILES:
      Dropped(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_CLOSE:
      return !CloseRequested();
    case WM_SIZE:
      if (shown_) Place();
      return false;
    case WM_GETMINMAXINFO: {
      if (!shown_) return false;
      HWND window = window_.Ui().Handle();
      RECT least{0, 0, kClientWidth, kClientHeight + kStudyMinimumHeight};
      AdjustWindowRectEx(&least, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
      return true;
    }
    default:
      return false;
  }
}

void StudyView::Dropped(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size()));
    paths.push_back(Utf8(path.c_str()));
  }
  DragFinish(drop);
  if (!Busy()) AddPaths(paths);
}

void StudyView::ShowRow(size_t row) {
  const auto cells = StudyRowCells(List().Rows()[row]);
  const int index = static_cast<int>(row);
  if (index >= static_cast<int>(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0))) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    std::wstring name = OneLine(cells[0]);
    item.pszText = name.data();
    SendMessageW(listView_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  for (size_t column = 0; column < cells.size(); ++column) {
    std::wstring text = OneLine(cells[column]);
    LVITEMW item{};
    item.iSubItem = static_cast<int>(column);
    item.pszText = text.data();
    SendMessageW(listView_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  }
}

void StudyView::ScrollToRow(size_t row) { SendMessageW(listView_, LVM_ENSUREVISIBLE, row, FALSE); }

void StudyView::ShowProgressLine(const std::string& text) { SetWindowTextW(progress_, Wide(text).c_str()); }

void StudyView::ShowTitle(const std::string& title) { window_.Ui().SetTitle(title); }

void StudyView::ShowCommands() {
  for (size_t i = 0; i < kStudyCommands.size(); ++i) EnableWindow(buttons_[i], Usable(kStudyCommands[i].command));
}

// The form's own commands wait while a batch holds the base folder.
void StudyView::HoldFormControls(bool hold) {
  if (!hold) {
    for (auto& [control, enabled] : heldFormControls_) EnableWindow(control, enabled);
    heldFormControls_.clear();
    return;
  }
  Win32FormUi& form = window_.Ui();
  for (Button b : {Button::RdBtn, Button::OrgBtn, Button::OtherBtn})
    heldFormControls_.emplace_back(form.ButtonHandle(b), IsWindowEnabled(form.ButtonHandle(b)));
  for (int item : {0, 1})
    heldFormControls_.emplace_back(form.PositionItemHandle(item), IsWindowEnabled(form.PositionItemHandle(item)));
  for (auto& [control, enabled] : heldFormControls_) EnableWindow(control, FALSE);
}

int StudyView::SelectedRow() const {
  return static_cast<int>(SendMessageW(listView_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void StudyView::SelectRow(int row) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = row < 0 ? 0 : LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

std::vector<std::string> StudyView::AskFiles(const std::string& initialFolder) {
  return win32::AskOpenFiles(window_.Ui().Handle(), {kDataFilesFilter, kAllFilesFilter}, initialFolder,
                             "Add recordings");
}

std::optional<std::string> StudyView::AskFolder(const std::string&) {
  return win32::AskFolder(window_.Ui().Handle(), "Add a folder of recordings");
}

std::optional<std::string> StudyView::AskSnirf(const std::string& initialFolder) {
  return win32::AskOpenFile(window_.Ui().Handle(), {kSnirfFilesFilter, kAllFilesFilter}, initialFolder, "Open SNIRF");
}

std::optional<BidsWords> StudyView::AskBids(const BidsWords& start) {
  return AskBidsWords(window_.Ui().Handle(), start);
}

void StudyView::OpenFolder(const std::string& folder) { OpenInFileManager(folder); }

void StudyView::CloseWindow() { window_.Ui().CloseWindow(); }

}  // namespace ordwell::win32
