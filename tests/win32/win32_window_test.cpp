// The native Windows window on the fake machine, run under Wine on a virtual display:
// its frame and controls where the control table puts them, the form's handlers behind
// the controls, the study growing below the form and converting its list.
#include <gtest/gtest.h>
#include "platform/windows_api.h"
#include <commctrl.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "batch/file_batch.h"
#include "platform/executable_path.h"
#include "support/fake_machine.h"
#include "support/recording_builder.h"
#include "window/control_layout.h"
#include "window/win32/bids_window.h"
#include "window/win32/registry_settings.h"
#include "window/win32/study_view.h"

namespace ordwell::testing {
namespace {

class Win32WindowTest : public ::testing::Test {
 protected:
  FakeMachine machine;
  std::unique_ptr<win32::FormWindow> window;

  void SetUp() override {
    window = std::make_unique<win32::FormWindow>(machine.services, ConverterWaitMode::kPollForOutput);
    window->Ui().ShowCentred();
  }

  HWND Main() { return window->Ui().Handle(); }

  static std::string TextOf(HWND control) {
    wchar_t text[1024] = L"";
    GetWindowTextW(control, text, 1024);
    return Utf8(text);
  }

  static SIZE ClientSize(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    return {client.right, client.bottom};
  }

  // Where the control is in its parent's client area.
  static ControlBox PlaceOf(HWND control) {
    RECT box;
    GetWindowRect(control, &box);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
  }

  void Click(HWND control) {
    SendMessageW(control, BM_CLICK, 0, 0);
    window->Ui().ProcessMessages();
  }

  bool Checked(int item) {
    return SendMessageW(window->Ui().PositionItemHandle(item), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
};

TEST_F(Win32WindowTest, TheFormIsAFixedDialogFrameTitledOrdwellAroundA695By321ClientArea) {
  EXPECT_EQ(TextOf(Main()), "Ordwell");
  const SIZE client = ClientSize(Main());
  EXPECT_EQ(client.cx, 695);
  EXPECT_EQ(client.cy, 321);
  const LONG_PTR style = GetWindowLongPtrW(Main(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(IsWindowVisible(Main()));
}

TEST_F(Win32WindowTest, EveryControlSitsWhereTheControlTablePutsItWithItsCaption) {
  HWND bar = nullptr;
  for (size_t i = 0; i < kControls.size(); ++i) {
    const ControlEntry& entry = kControls[i];
    SCOPED_TRACE(entry.name);
    HWND parent = entry.parent == ControlParent::ButtonBar ? bar : Main();
    HWND control = GetDlgItem(parent, win32::kFirstControlId + static_cast<int>(i));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(PlaceOf(control), (ControlBox{entry.left, entry.top, entry.width, entry.height}));
    EXPECT_EQ(TextOf(control), entry.caption);
    if (entry.kind == ControlKind::ButtonBar) bar = control;
  }
  // The bar docked at the bottom above the status line, the status line at the very bottom.
  EXPECT_EQ(PlaceOf(bar), (ControlBox{0, 244, 695, 56}));
  // The two items side by side inside the group, below its caption.
  const ControlBox first = PlaceOf(window->Ui().PositionItemHandle(0));
  const ControlBox second = PlaceOf(window->Ui().PositionItemHandle(1));
  EXPECT_EQ(first.top, second.top);
  EXPECT_LT(first.left + first.width, second.left + 1);
  EXPECT_GE(first.left, 112);
  EXPECT_LE(second.left + second.width, 112 + 257);
  EXPECT_EQ(TextOf(window->Ui().PositionItemHandle(0)), "STD_POS3D");
  EXPECT_EQ(TextOf(window->Ui().PositionItemHandle(1)), "USR_POS3D");
}

TEST_F(Win32WindowTest, TheControlsShowTheFormsStateAndTheirClicksReachItsHandlers) {
  win32::Win32FormUi& ui = window->Ui();
  EXPECT_TRUE(IsWindowEnabled(ui.ButtonHandle(Button::RdBtn)));
  EXPECT_FALSE(IsWindowEnabled(ui.ButtonHandle(Button::OrgBtn)));
  EXPECT_FALSE(IsWindowEnabled(ui.ButtonHandle(Button::OtherBtn)));
  EXPECT_TRUE(Checked(0));
  EXPECT_FALSE(Checked(1));

  Click(ui.PositionItemHandle(1));
  EXPECT_EQ(window->Form().PositionMode(), 1);
  EXPECT_TRUE(Checked(1));
  EXPECT_FALSE(Checked(0));
  EXPECT_FALSE(IsWindowEnabled(ui.ButtonHandle(Button::RdBtn)));
  EXPECT_TRUE(IsWindowEnabled(ui.ButtonHandle(Button::OrgBtn)));

  // A text the form shows is shown whole, a "&" as it is.
  ui.ShowText(Panel::P_SNIRF, "C:\\data\\temp\\R&D ü.snirf");
  EXPECT_EQ(TextOf(GetDlgItem(Main(), win32::kFirstControlId + 11)), "C:\\data\\temp\\R&D ü.snirf");
  EXPECT_NE(GetWindowLongPtrW(GetDlgItem(Main(), win32::kFirstControlId + 11), GWL_STYLE) & SS_NOPREFIX, 0);
}

TEST_F(Win32WindowTest, ExitAsksTheFormAndClosesTheWindow) {
  EXPECT_FALSE(window->Ui().Closed());
  Click(window->Ui().ButtonHandle(Button::ExitBtn));
  EXPECT_TRUE(window->Form().AbortRequested());
  EXPECT_TRUE(window->Ui().Closed());
  EXPECT_FALSE(IsWindowVisible(Main()));
}

TEST_F(Win32WindowTest, TheCloseBoxGoesTheSameWay) {
  SendMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(window->Form().AbortRequested());
  EXPECT_TRUE(window->Ui().Closed());
}

// The user, typing into the open "Make BIDS dataset" window and pressing a button.
struct BidsTyping {
  static inline std::vector<std::string> words;  // one per field, in their order; empty: left as it is
  static inline int button = IDOK;

  static void CALLBACK Type(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(L"OrdwellBidsWords", nullptr);
    if (!dialog) return;  // not open yet
    KillTimer(nullptr, timer);
    HWND edit = nullptr;
    for (const std::string& word : words) {
      edit = FindWindowExW(dialog, edit, L"EDIT", nullptr);
      if (!word.empty()) SetWindowTextW(edit, Wide(word).c_str());
    }
    SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
  }
};

TEST_F(Win32WindowTest, TheBidsWindowGivesTheWordsTypedTrimmedOrNothingWhenCancelled) {
  BidsWords start;
  start.root = "C:\\studies\\bids";
  BidsTyping::words = {"", "  rest ", "", "2", "", "3"};
  BidsTyping::button = IDOK;
  SetTimer(nullptr, 0, 50, &BidsTyping::Type);
  const std::optional<BidsWords> typed = win32::AskBidsWords(Main(), start);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->root, "C:\\studies\\bids");
  EXPECT_EQ(typed->task, "rest");
  EXPECT_EQ(typed->sub, "");
  EXPECT_EQ(typed->ses, "2");
  EXPECT_EQ(typed->run, "3");
  EXPECT_TRUE(IsWindowEnabled(Main()));  // the owner takes input again

  BidsTyping::words = {"", "nback"};
  BidsTyping::button = IDCANCEL;
  SetTimer(nullptr, 0, 50, &BidsTyping::Type);
  EXPECT_FALSE(win32::AskBidsWords(Main(), start));
  EXPECT_EQ(FindWindowW(L"OrdwellBidsWords", nullptr), nullptr);
}

// The settings of the tests, apart from the user's.
constexpr const wchar_t* kTestRoot = L"Software\\Ordwell\\ordwell-window-tests";

class Win32StudyTest : public Win32WindowTest {
 protected:
  std::unique_ptr<win32::RegistrySettings> settings;
  std::unique_ptr<win32::StudyView> study;

  void SetUp() override {
    // The fake machine's converter and its output under this system's names.
    const std::string converter = JoinPath(machine.fs.cwd, std::string("Brenlow") + kExecutableSuffix);
    machine.fs.files[converter] = "converter";
    machine.fs.executables.insert(converter);
    machine.fs.CreateDirectories(JoinPath(machine.fs.cwd, "temp"));
    machine.launcher.behaviour = [this](uint32_t elapsed) -> std::optional<int> {
      if (elapsed < 500) return std::nullopt;
      machine.fs.files[JoinPath(machine.fs.cwd, "tavik_data_3d.snirf")] = "SNIRF";
      return 0;
    };
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
    settings = std::make_unique<win32::RegistrySettings>(Utf8(kTestRoot));
    Win32WindowTest::SetUp();
    OpenStudy();
  }
  void OpenStudy() { study = std::make_unique<win32::StudyView>(*window, machine.services, *settings); }
  void TearDown() override { study.reset(); }

  HWND List() { return FindWindowExW(Main(), nullptr, WC_LISTVIEWW, nullptr); }

  std::string Cell(int row, int column) {
    wchar_t text[1024] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Utf8(text);
  }
};

TEST_F(Win32StudyTest, StartedWithoutFilesTheWindowIsTheFormAlone) {
  const SIZE client = ClientSize(Main());
  EXPECT_EQ(client.cx, 695);
  EXPECT_EQ(client.cy, 321);
  EXPECT_FALSE(IsWindowVisible(List()));
}

TEST_F(Win32StudyTest, ListedFilesOpenTheStudyBelowTheFormAndABatchSaysWhatBecameOfEach) {
  study->AddPaths({"missing1.datx", "missing2.dat"});
  EXPECT_TRUE(IsWindowVisible(List()));
  const SIZE client = ClientSize(Main());
  EXPECT_GE(client.cx, 960);
  EXPECT_GE(client.cy, 321 + 480);
  EXPECT_TRUE(GetWindowLongPtrW(Main(), GWL_STYLE) & WS_THICKFRAME);
  // The form keeps its place and size.
  EXPECT_EQ(PlaceOf(GetDlgItem(Main(), win32::kFirstControlId)), (ControlBox{12, 22, 86, 16}));
  ControlBox list = PlaceOf(List());
  EXPECT_GE(list.top, 321);

  ASSERT_EQ(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(Cell(0, 0), "missing1.datx");
  EXPECT_EQ(Cell(1, 2), "listed");

  study->ConvertAll();
  EXPECT_FALSE(study->Busy());
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell(row, 2), "not converted");
    EXPECT_NE(Cell(row, 3), "");  // the line the command line prints
  }
  EXPECT_EQ(TextOf(Main()), "Ordwell");
  EXPECT_TRUE(IsWindowEnabled(window->Ui().ButtonHandle(Button::RdBtn)));

  // The window follows a resize: the list stays below the form, as wide as the window.
  SetWindowPos(Main(), nullptr, 0, 0, 1200, 900, SWP_NOMOVE | SWP_NOZORDER);
  list = PlaceOf(List());
  EXPECT_EQ(list.width, ClientSize(Main()).cx - 16);
}

TEST_F(Win32StudyTest, ExitDuringTheBatchStopsTheFileAtHandAndClosesOnceTheBatchSaidWhatItDid) {
  std::vector<std::string> files;
  for (const char* name : {"/data/a.datx", "/data/b.datx", "/data/c.datx"}) {
    files.push_back(AbsolutePath(name));
    machine.fs.files[files.back()] = ThreeRowRecording().Text();
  }
  study->AddPaths(files);
  FakeBehaviour converts = machine.launcher.behaviour;
  machine.launcher.behaviour = [&](uint32_t elapsed) -> std::optional<int> {
    if (elapsed == 0 && machine.launcher.started.size() == 2) Click(window->Ui().ButtonHandle(Button::ExitBtn));
    return converts(elapsed);
  };
  study->ConvertAll();

  EXPECT_EQ(Cell(0, 2), "converted");
  EXPECT_EQ(Cell(1, 2), "not converted");
  EXPECT_NE(Cell(1, 3).find("the conversion was stopped"), std::string::npos) << Cell(1, 3);
  EXPECT_EQ(Cell(2, 2), "not started");
  EXPECT_EQ(study->LastSummary().Text(), "Stopped: 1 of 3 converted, 1 not converted, 1 not started");
  EXPECT_TRUE(window->Ui().Closed());
  EXPECT_FALSE(IsWindowVisible(Main()));
}

TEST_F(Win32StudyTest, ASnirfFileThatCannotBeReadOpensTheStudyAndSaysWhy) {
  study->ShowSnirf("C:\\nowhere\\gone.snirf");
  EXPECT_TRUE(IsWindowVisible(List()));
  EXPECT_EQ(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0), 0);  // shown, not listed
  EXPECT_FALSE(study->Usable(StudyCommand::kConvertAll));
  EXPECT_TRUE(study->Usable(StudyCommand::kOpenFolder));  // the folder of the shown file
  HWND progress = FindWindowExW(Main(), nullptr, L"STATIC", nullptr);
  std::string said;
  for (; progress; progress = FindWindowExW(Main(), progress, L"STATIC", nullptr))
    if (TextOf(progress).find("gone.snirf") != std::string::npos) said = TextOf(progress);
  EXPECT_NE(said, "") << "no line names the file";
  UpdateWindow(Main());  // the panel paints the reason without a picture
}

// What a file manager hands over when files are dropped on the window.
HGLOBAL DropOf(const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) names += path + L'\0';
  names += L'\0';
  HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(files + 1));
  GlobalUnlock(drop);
  return drop;
}

TEST_F(Win32StudyTest, DroppedFoldersListTheirDataFilesAndDroppedFilesThemselves) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ordwell-drop-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder / L"Studie Müller");
  for (const wchar_t* name : {L"b.dat", L"a.datx", L"notes.txt"})
    std::ofstream(folder / L"Studie Müller" / name) << "x";
  SendMessageW(Main(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropOf({(folder / L"Studie Müller").wstring(), L"C:\\elsewhere\\c.datx"})), 0);
  ASSERT_EQ(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Cell(0, 0), "a.datx");
  EXPECT_EQ(Cell(1, 0), "b.dat");
  EXPECT_EQ(Cell(2, 0), "c.datx");
  EXPECT_EQ(study->List().Rows()[0].path, Utf8((folder / L"Studie Müller" / L"a.datx").wstring()));
  EXPECT_TRUE(IsWindowVisible(List()));
  std::filesystem::remove_all(folder);
}

TEST_F(Win32StudyTest, SettingsLiveInTheRegistryWhereTheQtWindowKeepsThemOnWindows) {
  EXPECT_EQ(settings->Value(kFilesFolderKey), "");
  settings->SetValue(kFilesFolderKey, "C:\\Daten\\Müller 東京");
  EXPECT_EQ(settings->Value(kFilesFolderKey), "C:\\Daten\\Müller 東京");
  wchar_t text[256] = L"";
  DWORD bytes = sizeof text;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kTestRoot) + L"\\study").c_str(), L"filesFolder",
                         RRF_RT_REG_SZ, nullptr, text, &bytes),
            ERROR_SUCCESS);
  EXPECT_EQ(Utf8(text), "C:\\Daten\\Müller 東京");
}

TEST_F(Win32StudyTest, TheUsersPositionFilesComeBackWhenTheStudyOpens) {
  const std::string origin = "/base/USR_POS3D/s_mni_origin_01.csv";
  const std::string others = "/base/USR_POS3D/s_mni_others_3x4_01.csv";
  machine.fs.files[origin] = "origin";
  machine.fs.files[others] = "others";
  settings->SetValue(kPositionSourceKey, "user");
  settings->SetValue(kOriginKey, origin);
  settings->SetValue(kOthersKey, others);
  study.reset();
  OpenStudy();
  EXPECT_EQ(window->Form().PositionMode(), 0);  // the form alone starts as always
  study->AddPaths({"missing.datx"});
  EXPECT_EQ(window->Form().PositionMode(), 1);
  EXPECT_TRUE(Checked(1));
  EXPECT_EQ(TextOf(GetDlgItem(Main(), win32::kFirstControlId + 5)), origin);  // P_ORG
  EXPECT_EQ(window->Form().Text(Panel::P_TYP1), "3x4");

  // Back to the standard library, remembered when the window closes.
  Click(window->Ui().PositionItemHandle(0));
  SendMessageW(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(window->Ui().Closed());
  EXPECT_EQ(settings->Value(kPositionSourceKey), "standard");
}

}  // namespace
}  // namespace ordwell::testing
