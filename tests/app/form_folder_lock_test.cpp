// One conversion at a time in a base folder: the form takes the folder before the
// set is written and keeps it until its copies are made; a conversion that finds it
// taken waits with the messages flowing, says so, and ends the wait on Exit. Running
// out of memory names the file and its size.
#include "form_fixture.h"
#include "support/fake_folder_locks.h"

namespace ordwell::testing {
namespace {

class FormFolderLockTest : public FormTest {
 protected:
  FakeFolderLocks locks;
  std::vector<std::string> notices;

  void CreateWithLocks() {
    Create();
    form->UseFolderLocks(locks);
    form->OnNotice([this](const std::string& text) { notices.push_back(text); });
  }
};

TEST_F(FormFolderLockTest, HeldFromTheSetUntilTheCopyThenLetGo) {
  CreateWithLocks();
  bool heldDuringConverter = false;
  launcher.behaviour = [&, writes = WritesOutputAfter(2500)](uint32_t elapsed) {
    heldDuringConverter = locks.held == 1;
    return writes(elapsed);
  };
  Read("/base/small.datx", SmallRecording().Text());
  EXPECT_EQ(form->LastOutcome(), ReadOutcome::kConverted);
  EXPECT_TRUE(heldDuringConverter);
  EXPECT_EQ(locks.held, 0) << "the window lets the folder go when the read command ends";
  EXPECT_TRUE(notices.empty());
}

TEST_F(FormFolderLockTest, KeptForFurtherCopiesWhenAsked) {
  CreateWithLocks();
  form->KeepBaseFolderAfterRead(true);
  Read("/base/small.datx", SmallRecording().Text());
  EXPECT_EQ(locks.held, 1);
  form->ReleaseBaseFolder();
  EXPECT_EQ(locks.held, 0);
}

TEST_F(FormFolderLockTest, WaitsForTheOtherConversionWithTheMessagesFlowing) {
  CreateWithLocks();
  locks.heldByOthers["/base"] = true;
  int pumps = 0;
  bool setWrittenDuringWait = false, readButtonOff = false;
  std::string status;
  ui.onProcessMessages = [&] {
    if (locks.heldByOthers["/base"]) {
      status = ui.Text(Panel::P_MSG);
      setWrittenDuringWait |= Has("metalst.csv");
      readButtonOff |= !ui.Enabled(Button::RdBtn);
      if (++pumps == 50) locks.heldByOthers["/base"] = false;
    }
  };
  Read("/base/small.datx", SmallRecording().Text());
  EXPECT_EQ(status, kWaitingForFolder);
  EXPECT_FALSE(setWrittenDuringWait);
  EXPECT_TRUE(readButtonOff);
  EXPECT_EQ(notices, std::vector<std::string>{"waiting for another conversion in \"/base\" to end"});
  EXPECT_EQ(form->LastOutcome(), ReadOutcome::kConverted);
  EXPECT_EQ(form->Text(Panel::P_MSG), "Snirf Conversion End");
  EXPECT_TRUE(ui.Enabled(Button::RdBtn));
}

TEST_F(FormFolderLockTest, ExitEndsTheWait) {
  CreateWithLocks();
  locks.heldByOthers["/base"] = true;
  int pumps = 0;
  ui.onProcessMessages = [&] {
    if (++pumps == 20) form->ExitBtnClick();
  };
  Read("/base/small.datx", SmallRecording().Text());
  EXPECT_EQ(form->LastOutcome(), ReadOutcome::kAborted);
  EXPECT_TRUE(ui.closed);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(Has("metalst.csv"));
  for (Panel p : {Panel::P_MSG, Panel::P_FILE, Panel::P_SNIRF}) EXPECT_EQ(form->Text(p), "") << PanelName(p);
  EXPECT_EQ(locks.tries, 3) << "two looks before Exit, the wait ends at the one after it";
}

// A recording too big for the memory left.
class MemoryShortFileSystem : public FakeFileSystem {
 public:
  std::string ReadFile(const std::string& path) override {
    if (path == "/data/huge.datx") throw std::bad_alloc();
    return FakeFileSystem::ReadFile(path);
  }
  std::optional<uint64_t> FileSize(const std::string& path) override {
    return path == "/data/huge.datx" ? std::optional<uint64_t>(123456789) : std::nullopt;
  }
};

TEST(FormMemory, ExhaustionNamesTheFileAndItsSize) {
  MemoryShortFileSystem fs;
  fs.dirs.insert("/data");
  fs.files["/data/huge.datx"] = "";
  FakeClock clock;
  FakeLauncher launcher{clock};
  HeadlessUi ui;
  TForm1 form(ui, ConversionServices{fs, launcher, clock, Charset::Ascii(), ".", ""}, ConverterWaitMode::kWaitForExit);
  form.FormCreate();
  ui.Answer(Dialog::OpenDialog1, "/data/huge.datx");
  form.RdBtnClick();
  EXPECT_EQ(form.LastOutcome(), ReadOutcome::kFailed);
  EXPECT_EQ(form.LastError(), "Not enough memory to convert \"/data/huge.datx\" (123456789 bytes)");
  EXPECT_EQ(ui.errors, std::vector<std::string>{form.LastError()});
}

}  // namespace
}  // namespace ordwell::testing
