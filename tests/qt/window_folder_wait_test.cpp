// The window waiting for another conversion in its base folder: the status line says
// so and the window keeps handling input, the conversion goes on when the folder is
// free, and Exit ends the wait.
#include <QTimer>

#include "support/fake_folder_locks.h"
#include "window_fixture.h"

namespace ordwell::testing {
namespace {

class WindowFolderWaitTest : public WindowTest {
 protected:
  FakeFolderLocks locks;

  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow();
    Form().UseFolderLocks(locks);
    locks.heldByOthers["/base"] = true;  // held by the test, as by another conversion
  }

  // Runs `action` from the event queue once the window waits for the folder: it
  // reaches the window the way a user's input does during the wait.
  void WhenWaiting(std::function<void()> action) {
    QTimer::singleShot(0, &Screen(), [this, action = std::move(action)] {
      if (Shown(Panel::P_MSG) == kWaitingForFolder) action();
      else WhenWaiting(action);
    });
  }
};

TEST_F(WindowFolderWaitTest, SaysItWaitsAndGoesOnWhenTheFolderIsFree) {
  bool readUsable = true;
  WhenWaiting([&] {
    readUsable = Usable(Button::RdBtn);
    locks.heldByOthers["/base"] = false;
  });
  ReadThroughWindow("/base/small.datx", SmallRecording().Text());
  EXPECT_FALSE(readUsable);
  EXPECT_EQ(Form().LastOutcome(), ReadOutcome::kConverted);
  EXPECT_EQ(Shown(Panel::P_MSG), "Snirf Conversion End");
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(Usable(Button::RdBtn));
  EXPECT_EQ(locks.held, 0);
}

TEST_F(WindowFolderWaitTest, ExitEndsTheWait) {
  WhenWaiting([this] { Click(Button::ExitBtn); });
  ReadThroughWindow("/base/small.datx", SmallRecording().Text());
  EXPECT_EQ(Form().LastOutcome(), ReadOutcome::kAborted);
  for (Panel p : {Panel::P_MSG, Panel::P_FILE, Panel::P_SNIRF}) EXPECT_EQ(Shown(p), "") << PanelName(p);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(fs.FileExists("/base/metalst.csv"));
  EXPECT_FALSE(Screen().isVisible());
}

}  // namespace
}  // namespace ordwell::testing
