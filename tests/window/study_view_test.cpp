// The study as any window shows it: the cells of a row, the progress line and title,
// and where the pane's controls go as the window is resized.
#include <gtest/gtest.h>

#include "window/study_layout.h"
#include "window/study_texts.h"

namespace ordwell {
namespace {

StudyRecording Row(const char* name, RecordingStatus status, const char* snirf, const char* reason) {
  StudyRecording row;
  row.name = name;
  row.path = std::string("/data/") + name;
  row.sensorType = "3x4";
  row.status = status;
  row.snirfPath = snirf;
  row.reason = reason;
  return row;
}

TEST(StudyRowCellsTest, TheLastColumnShowsThePathOrTheReasonAndAConvertedFilesWarningsBelowIt) {
  struct Case {
    StudyRecording row;
    const char* status;
    const char* last;
  } cases[] = {
      {Row("a.datx", RecordingStatus::kListed, "", ""), "listed", ""},
      {Row("a.datx", RecordingStatus::kConverted, "/b/temp/a.snirf", ""), "converted", "/b/temp/a.snirf"},
      {Row("a.datx", RecordingStatus::kConverted, "/b/temp/a.snirf", "warning: x"), "converted",
       "/b/temp/a.snirf\nwarning: x"},
      {Row("bad.datx", RecordingStatus::kNotConverted, "", "bad.datx: too short"), "not converted",
       "bad.datx: too short"},
      {Row("c.dat", RecordingStatus::kNotStarted, "", ""), "not started", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    const auto cells = StudyRowCells(c.row);
    EXPECT_EQ(cells[0], c.row.name);
    EXPECT_EQ(cells[1], "3x4");
    EXPECT_EQ(cells[2], c.status);
    EXPECT_EQ(cells[3], c.last);
  }
}

TEST(StudyProgressTest, NamesTheFileBeingConvertedInTheLineAndTheTitle) {
  RecordingList list;
  list.Rows().push_back(Row("a.datx", RecordingStatus::kConverted, "/t/a.snirf", ""));
  list.Rows().push_back(Row("b.dat", RecordingStatus::kConverting, "", ""));
  const StudyProgressText started = ProgressOf(list, 2, 3, "");
  EXPECT_EQ(started.line, "File 2 of 3: b.dat");
  EXPECT_EQ(started.title, "Converting 2 of 3: b.dat — Ordwell");
  EXPECT_EQ(ProgressOf(list, 2, 3, "Snirf Conversion Start").line, "File 2 of 3: b.dat — Snirf Conversion Start");
  EXPECT_EQ(ListedText(3), "3 recordings listed");
  EXPECT_TRUE(IsSnirfName("x/a.snirf"));
  EXPECT_FALSE(IsSnirfName(".snirf"));
  EXPECT_FALSE(IsSnirfName("a.snirf.datx"));
}

bool Inside(const ControlBox& box, int width, int height) {
  return box.left >= 0 && box.top >= kClientHeight && box.left + box.width <= width && box.top + box.height <= height;
}

bool Overlap(const ControlBox& a, const ControlBox& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

TEST(StudyPaneLayoutTest, EverythingStaysBelowTheFormInsideTheWindowWithoutOverlapping) {
  std::array<int, kStudyCommands.size()> widths{};
  widths.fill(100);
  for (auto [width, height] : {std::pair{kStudyStartWidth, kClientHeight + kStudyStartHeight},
                               std::pair{kClientWidth, kClientHeight + kStudyMinimumHeight}, std::pair{1600, 1200}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const StudyPaneBoxes boxes = StudyPaneLayout(width, height, widths, 25, 30);
    std::vector<ControlBox> all(boxes.buttons.begin(), boxes.buttons.end());
    for (size_t i = 1; i < boxes.buttons.size(); ++i) EXPECT_GT(boxes.buttons[i].left, boxes.buttons[i - 1].left);
    all.insert(all.end(), {boxes.progress, boxes.list, boxes.picture});
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(Inside(all[i], std::max(width, 8 + 7 * 106), height)) << i;
      for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(Overlap(all[i], all[j])) << i << " " << j;
    }
    EXPECT_GT(boxes.list.height, 0);
    EXPECT_GE(boxes.picture.height, 3 * boxes.list.height);  // the picture is wide: most of the height
    EXPECT_EQ(boxes.picture.width, width - 16);
  }
}

}  // namespace
}  // namespace ordwell
