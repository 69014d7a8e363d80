// The study below the form: drops list recordings, Ctrl+Return converts them all, a
// failure in the middle or an Exit during the batch, the picture of a selected row.
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QTableWidget>
#include <QUrl>
#include <filesystem>

#include "../look/snirf_fixtures.h"
#include "support/recording_builder.h"
#include "support/temp_dir.h"
#include "window/qt/picture_view.h"
#include "window/qt/study_pane.h"
#include "window_fixture.h"

namespace ordwell::testing {
namespace {

namespace fs_ = std::filesystem;

class StudyPaneTest : public WindowTest {
 protected:
  TempDir base;
  TempDir disk;  // real files for drops and pictures
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<StudyPane> study;
  std::function<void(size_t)> onLaunch = [](size_t) {};

  void SetUp() override {
    WindowTest::SetUp();
    fs.cwd = base.path();
    fs.dirs.insert(base.path());
    fs.files[base / "Brenlow"] = "converter";
    fs.executables.insert(base / "Brenlow");
    launcher.behaviour = [this](uint32_t elapsed) -> std::optional<int> {
      if (elapsed == 0) onLaunch(launcher.started.size());
      if (elapsed < 500) return std::nullopt;
      fs.files[base / "tavik_data_3d.snirf"] = "SNIRF";
      return 0;
    };
    OpenWindow();
    settings = std::make_unique<QSettings>(QString::fromStdString(disk / "settings.ini"), QSettings::IniFormat);
    study = std::make_unique<StudyPane>(*window, ConversionServices{fs, launcher, clock, Charset::Ascii(), ".", ""},
                                        *settings);
  }
  void TearDown() override {
    study.reset();
    WindowTest::TearDown();
  }

  void Drop(const std::vector<std::string>& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
    mime->setUrls(urls);
    // Qt takes a drop only at the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Screen(), &enter);
    QDropEvent drop(QPointF(300, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Screen(), &drop);
    delete mime;
  }

  std::string Cell(int row, int column) { return study->Table().item(row, column)->text().toStdString(); }

  void ListFake(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files) {
      fs.files[path] = text;
      paths.push_back(path);
    }
    study->AddPaths(paths);
  }
};

TEST_F(StudyPaneTest, DroppedFilesAndFoldersAreListedOnceBelowTheUnchangedForm) {
  EXPECT_FALSE(study->isVisible());
  EXPECT_EQ(Screen().size(), QSize(695, 321));  // no files: the form alone

  fs_::create_directory(disk / "study");
  for (const char* name : {"b.dat", "a.datx", "notes.txt"}) WriteBytes(disk / ("study/" + std::string(name)), "x");
  WriteBytes(disk / "x.datx", "x");
  Drop({disk / "study", disk / "x.datx"});
  Drop({disk / "study/a.datx"});  // listed already

  ASSERT_EQ(study->Table().rowCount(), 3);
  EXPECT_EQ(Cell(0, 0), "a.datx");
  EXPECT_EQ(Cell(1, 0), "b.dat");
  EXPECT_EQ(Cell(2, 0), "x.datx");
  EXPECT_EQ(Cell(0, 2), "listed");
  EXPECT_TRUE(study->isVisible());
  EXPECT_EQ(study->geometry().top(), 321);
  EXPECT_GT(Screen().height(), 321 + 200);
  // The form's controls keep their places.
  EXPECT_EQ(Screen().PanelWidget(Panel::P_MSG).geometry(), QRect(0, 300, 695, 21));
}

TEST_F(StudyPaneTest, CtrlReturnConvertsAllAndAFailureInTheMiddleSaysWhy) {
  fs.CreateDirectories(base / "temp");
  ListFake({{"/data/a.datx", ThreeRowRecording().Text()}, {"/data/bad.datx", "two\nlines\n"}, {"/data/c.datx", SmallRecording().Text()}});
  std::vector<std::string> titles;
  onLaunch = [&](size_t) { titles.push_back(Screen().windowTitle().toStdString()); };
  QTest::keyClick(&Screen(), Qt::Key_Return, Qt::ControlModifier);

  EXPECT_EQ(Cell(0, 2), "converted");
  EXPECT_EQ(Cell(0, 1), "3x4");
  EXPECT_EQ(Cell(0, 3), base / "temp/a.snirf");
  EXPECT_EQ(Cell(1, 2), "not converted");
  EXPECT_EQ(Cell(1, 3).rfind("ordwell: /data/bad.datx: too few lines: ", 0), 0u) << Cell(1, 3);
  EXPECT_EQ(Cell(2, 2), "converted");
  EXPECT_EQ(fs.files.count(base / "temp/c.snirf"), 1u);
  EXPECT_EQ(study->ProgressLine().text().toStdString().rfind("Done: 2 of 3 converted, 1 not converted\n", 0), 0u);
  EXPECT_EQ(titles, (std::vector<std::string>{"Converting 1 of 3: a.datx — Ordwell",
                                              "Converting 3 of 3: c.datx — Ordwell"}));
  EXPECT_EQ(Screen().windowTitle().toStdString(), "Ordwell");
  EXPECT_TRUE(Usable(Button::RdBtn));
}

TEST_F(StudyPaneTest, ExitDuringTheBatchStopsTheFileAtHandAndLeavesTheRest) {
  fs.CreateDirectories(base / "temp");
  ListFake({{"/data/a.datx", ThreeRowRecording().Text()}, {"/data/b.datx", SmallRecording().Text()}, {"/data/c.datx", SmallRecording().Text()}});
  onLaunch = [&](size_t launches) {
    if (launches == 2) Click(Button::ExitBtn);
  };
  QTest::keyClick(&Screen(), Qt::Key_Return, Qt::ControlModifier);

  EXPECT_EQ(Cell(0, 2), "converted");
  EXPECT_EQ(Cell(1, 2), "not converted");
  EXPECT_EQ(Cell(1, 3), "ordwell: /data/b.datx: the conversion was stopped");
  EXPECT_EQ(Cell(2, 2), "not started");
  EXPECT_EQ(launcher.kills, 1);
  EXPECT_EQ(fs.files.count(base / "temp/b.snirf"), 0u);
  EXPECT_EQ(study->LastSummary().Text(), "Stopped: 1 of 3 converted, 1 not converted, 1 not started");
  EXPECT_FALSE(Screen().isVisible());  // closed once the batch said what it did
}

TEST_F(StudyPaneTest, SelectedConvertedRowShowsItsPictureAndAResizeDrawsItAgain) {
  fs.CreateDirectories(base / "temp");
  ListFake({{"/data/bad.datx", "two\nlines\n"}, {"/data/a.datx", ThreeRowRecording().Text()}});
  study->ConvertAll();
  // The fake converter writes no HDF5: a real SNIRF file takes the copy's place.
  fs_::create_directory(base / "temp");
  fs_::copy_file(look::testing::Fixture("ordinary.snirf"), base / "temp/a.snirf");

  study->Table().selectRow(0);  // not converted: no picture
  EXPECT_FALSE(study->Picture().HasPicture());
  study->Table().selectRow(1);
  ASSERT_TRUE(study->Picture().HasPicture()) << study->Picture().Problem();
  EXPECT_EQ(study->Picture().File(), base / "temp/a.snirf");
  study->Picture().grab();
  const QSize first = study->Picture().Drawn().size();
  EXPECT_FALSE(first.isEmpty());
  EXPECT_LE(first.width(), study->Picture().width());
  EXPECT_LE(first.height(), study->Picture().height());

  Screen().resize(Screen().width() + 400, Screen().height() + 300);
  QCoreApplication::processEvents();
  study->Picture().grab();
  EXPECT_GT(study->Picture().Drawn().width(), first.width());
}

TEST_F(StudyPaneTest, OpenedSnirfFileShowsItsPictureOrWhyNot) {
  study->ShowSnirf(look::testing::Fixture("ordinary.snirf"));
  EXPECT_TRUE(study->isVisible());
  EXPECT_TRUE(study->Picture().HasPicture());
  const std::string broken = disk / "junk.snirf";
  WriteBytes(broken, "no HDF5 here");
  Drop({broken});
  EXPECT_FALSE(study->Picture().HasPicture());
  EXPECT_NE(study->Picture().Problem().find(broken), std::string::npos) << study->Picture().Problem();
  EXPECT_EQ(study->Table().rowCount(), 0);  // a SNIRF file is shown, not listed
}

}  // namespace
}  // namespace ordwell::testing

namespace ordwell::testing {
namespace {

TEST_F(StudyPaneTest, BidsDatasetRefusesAsTheCommandLineDoes) {
  ListFake({{"/data/a.datx", ThreeRowRecording().Text()}, {"/x/a.dat", SmallRecording().Text()}});
  const std::string root = disk / "ds";
  const struct {
    BidsWords words;
    std::string said;
  } cases[] = {
      {{root, "a-b", "", "", "", ""},
       "ordwell bids: --task \"a-b\" is not a BIDS label: only letters and digits (a-z, A-Z, 0-9) are allowed"},
      {{root, "rest", "", "", "", "x"}, "ordwell bids: --run \"x\" is not a run number: a non-negative integer"},
      {{root, "", "", "", "", ""}, "ordwell bids: bids needs --task LABEL"},
      {{root, "rest", "", "", "", ""},
       "ordwell bids: /x/a.dat and /data/a.datx would both be sub-a's recording; give each its own --sub, or --sub "
       "with runs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(study->MakeBidsDataset(c.words), c.said);
    EXPECT_EQ(study->ProgressLine().text().toStdString(), c.said);
  }
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(fs_::exists(root));
  EXPECT_EQ(Screen().windowTitle().toStdString(), "Ordwell");
}

}  // namespace
}  // namespace ordwell::testing

namespace ordwell::testing {
namespace {

// The user's position files come back when the study opens, never on the form alone,
// and only while both files still exist.
TEST_F(StudyPaneTest, PositionSourceOfTheLastRunReturnsWhenTheStudyOpens) {
  const std::string origin = "/subject/origin.txt";
  const std::string others = "/subject/mni_others_x_3x4.txt";
  for (bool othersThere : {false, true}) {
    SCOPED_TRACE(othersThere);
    fs.files[origin] = "o";
    if (othersThere) fs.files[others] = "x";
    settings->setValue("study/positionSource", "user");
    settings->setValue("study/originFile", QString::fromStdString(origin));
    settings->setValue("study/othersFile", QString::fromStdString(others));
    study = std::make_unique<StudyPane>(*window, ConversionServices{fs, launcher, clock, Charset::Ascii(), ".", ""},
                                        *settings);
    EXPECT_TRUE(Selected(0));  // not before a file is listed
    ListFake({{"/data/a.datx", ThreeRowRecording().Text()}});
    EXPECT_EQ(Selected(1), othersThere);
    EXPECT_EQ(Shown(Panel::P_ORG), othersThere ? origin : "");
    EXPECT_EQ(Shown(Panel::P_OTHER), othersThere ? others : "");
  }
  ChoosePositionItem(0);
  study->ConvertAll();
  EXPECT_EQ(settings->value("study/positionSource").toString().toStdString(), "standard");
}

}  // namespace
}  // namespace ordwell::testing
