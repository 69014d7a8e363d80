#include "window/win32/study_view.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <iostream>

#include "platform/file_system.h"
#include "window/control_table.h"
#include "window/study_layout.h"
#include "window/study_texts.h"
#include "window/win32/bids_window.h"
#include "window/win32/file_dialogs.h"
#include "platform/windows_api.h"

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
    : window_(window), services_(std::move(services)), settings_(settings) {
  BuildControls();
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
  UpdateButtons();
}

// The window grows below the form; the form keeps its place and size.
void StudyView::Reveal() {
  if (revealed_) return;
  revealed_ = true;
  RestorePositionSource(window_.Form(), settings_);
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
  place(picture_->Handle(), boxes.picture);
}

bool StudyView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        if (busy_) RequestStop();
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
      // Exit during a batch: the file at hand is stopped and cleaned up, the window
      // closes once the batch has said what it did.
      if (!busy_) {
        if (revealed_) RememberPositionSource(window_.Form(), settings_);
        return false;
      }
      stopRequested_ = true;
      closeAfterBatch_ = true;
      return true;
    case WM_SIZE:
      if (revealed_) Place();
      return false;
    case WM_GETMINMAXINFO: {
      if (!revealed_) return false;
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

void StudyView::Run(StudyCommand command) {
  switch (command) {
    case StudyCommand::kAddFiles:
      return AskFiles();
    case StudyCommand::kAddFolder:
      return AskFolder();
    case StudyCommand::kConvertAll:
      return ConvertAll();
    case StudyCommand::kStop:
      return RequestStop();
    case StudyCommand::kOpenSnirf:
      return AskSnirf();
    case StudyCommand::kOpenFolder:
      return OpenFolderOfSelected();
    case StudyCommand::kMakeBids:
      return AskBids();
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
  if (!busy_) AddPaths(paths);
}

void StudyView::AddPaths(const std::vector<std::string>& paths) {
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
  SetProgress(ListedText(list_.Rows().size()));
  UpdateButtons();
}

void StudyView::ShowRow(size_t row) {
  const auto cells = StudyRowCells(list_.Rows()[row]);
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

void StudyView::SetProgress(const std::string& text) { SetWindowTextW(progress_, Wide(text).c_str()); }

void StudyView::ConvertAll() {
  if (busy_ || list_.Empty() || window_.Form().Converting()) return;
  busy_ = true;
  stopRequested_ = false;
  // The form's own commands wait while the batch holds the base folder.
  Win32FormUi& form = window_.Ui();
  std::vector<std::pair<HWND, bool>> formControls;
  for (Button b : {Button::RdBtn, Button::OrgBtn, Button::OtherBtn})
    formControls.emplace_back(form.ButtonHandle(b), IsWindowEnabled(form.ButtonHandle(b)));
  for (int item : {0, 1})
    formControls.emplace_back(form.PositionItemHandle(item), IsWindowEnabled(form.PositionItemHandle(item)));
  for (auto& [control, enabled] : formControls) EnableWindow(control, FALSE);
  UpdateButtons();
  RememberPositionSource(window_.Form(), settings_);

  summary_ = ordwell::ConvertAll(list_, services_, PositionOptions(), *this);

  busy_ = false;
  for (auto& [control, enabled] : formControls) EnableWindow(control, enabled);
  std::string said = summary_.Text();
  if (!summary_.startNotes.empty()) said += "\n" + summary_.startNotes;
  SetProgress(said);
  form.SetTitle(kWindowCaption);
  UpdateButtons();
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
    form.CloseWindow();
  }
}

// The position source chosen in the form.
BatchOptions StudyView::PositionOptions() const {
  BatchOptions options;
  if (window_.Form().PositionMode() == 1) {
    options.origin = window_.Form().Text(Panel::P_ORG);
    options.others = window_.Form().Text(Panel::P_OTHER);
  }
  return options;
}

std::string StudyView::MakeBidsDataset(const BidsWords& words) {
  if (busy_ || list_.Empty()) return {};
  busy_ = true;
  UpdateButtons();
  window_.Ui().SetTitle(BusyTitle("Making the BIDS dataset " + words.root));
  const std::string said = MakeBidsDatasetOf(words, list_, PositionOptions(), services_);
  busy_ = false;
  window_.Ui().SetTitle(kWindowCaption);
  UpdateButtons();
  SetProgress(said);
  return said;
}

void StudyView::AskBids() {
  if (busy_ || list_.Empty()) return;
  if (lastBids_.root.empty()) lastBids_.root = settings_.Value(kBidsFolderKey);
  const std::optional<BidsWords> words = AskBidsWords(window_.Ui().Handle(), lastBids_);
  if (!words) return;
  lastBids_ = *words;
  settings_.SetValue(kBidsFolderKey, lastBids_.root);
  MakeBidsDataset(lastBids_);
}

void StudyView::RowChanged(size_t row) {
  ShowRow(row);
  if (list_.Rows()[row].status == RecordingStatus::kConverting)
    SendMessageW(listView_, LVM_ENSUREVISIBLE, row, FALSE);
}

void StudyView::Progress(size_t index, size_t count, const std::string& step) {
  const StudyProgressText text = ProgressOf(list_, index, count, step);
  SetProgress(text.line);
  window_.Ui().SetTitle(text.title);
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

std::string StudyView::SelectedSnirf() const {
  const int row = SelectedRow();
  if (row < 0 || row >= static_cast<int>(list_.Rows().size())) return {};
  const StudyRecording& recording = list_.Rows()[static_cast<size_t>(row)];
  return recording.status == RecordingStatus::kConverted ? recording.snirfPath : std::string();
}

void StudyView::SelectionChanged() {
  if (busy_) return;
  const std::string snirf = SelectedSnirf();
  // A row without a SNIRF file shows none; a file that could not be read is read again.
  if (snirf.empty() && SelectedRow() >= 0) picture_->Clear();
  else if (!snirf.empty() && (snirf != picture_->File() || !picture_->HasPicture())) picture_->ShowFile(snirf);
  UpdateButtons();
}

void StudyView::ShowSnirf(const std::string& snirfPath) {
  Reveal();
  SelectRow(-1);
  picture_->ShowFile(snirfPath);
  SetProgress(picture_->HasPicture() ? snirfPath : picture_->Problem());
  UpdateButtons();
}

void StudyView::UpdateButtons() {
  for (size_t i = 0; i < kStudyCommands.size(); ++i) {
    bool usable = !kStudyCommands[i].idleOnly || !busy_;
    switch (kStudyCommands[i].command) {
      case StudyCommand::kConvertAll:
      case StudyCommand::kMakeBids:
        usable = usable && !list_.Empty();
        break;
      case StudyCommand::kStop:
        usable = busy_;
        break;
      case StudyCommand::kOpenFolder:
        usable = !SelectedSnirf().empty() || !picture_->File().empty();
        break;
      default:
        break;
    }
    EnableWindow(buttons_[i], usable);
  }
}

void StudyView::AskFiles() {
  if (busy_) return;
  const std::vector<std::string> files =
      AskOpenFiles(window_.Ui().Handle(), {kDataFilesFilter, kAllFilesFilter}, settings_.Value(kFilesFolderKey),
                   "Add recordings");
  if (files.empty()) return;
  settings_.SetValue(kFilesFolderKey, FolderOf(files.front()));
  AddPaths(files);
}

void StudyView::AskFolder() {
  if (busy_) return;
  const std::optional<std::string> folder = win32::AskFolder(window_.Ui().Handle(), "Add a folder of recordings");
  if (!folder) return;
  settings_.SetValue(kFilesFolderKey, *folder);
  AddPaths({*folder});
}

void StudyView::AskSnirf() {
  const std::optional<std::string> file =
      AskOpenFile(window_.Ui().Handle(), {kSnirfFilesFilter, kAllFilesFilter}, settings_.Value(kSnirfFolderKey),
                  "Open SNIRF");
  if (!file) return;
  settings_.SetValue(kSnirfFolderKey, FolderOf(*file));
  ShowSnirf(*file);
}

void StudyView::OpenFolderOfSelected() {
  std::string file = SelectedSnirf();
  if (file.empty()) file = picture_->File();
  if (file.empty()) return;
  OpenInFileManager(FolderOf(file));
}

}  // namespace ordwell::win32
