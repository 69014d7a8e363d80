// What every window takes from the control table without a toolkit: the radio items'
// places, the font size a caption fits at, the patterns of the dialogs' filters.
#include <gtest/gtest.h>

#include "window/control_layout.h"

namespace ordwell {
namespace {

const ControlEntry& Entry(const char* name) {
  for (const ControlEntry& entry : kControls)
    if (std::string(entry.name) == name) return entry;
  throw std::runtime_error(std::string("no control ") + name);
}

TEST(RadioItemBoxTest, TheTwoItemsStandSideBySideInsideTheGroupBelowItsCaption) {
  const ControlEntry& group = Entry("RG_POS");
  for (int captionHeight : {13, 16, 20}) {
    SCOPED_TRACE(captionHeight);
    const ControlBox first = RadioItemBox(group, 0, captionHeight);
    const ControlBox second = RadioItemBox(group, 1, captionHeight);
    EXPECT_EQ(first.top, second.top);
    EXPECT_EQ(first.width, second.width);
    EXPECT_EQ(second.left, first.left + first.width);  // two equal columns
    EXPECT_GT(first.top, captionHeight);
    for (const ControlBox& box : {first, second}) {
      EXPECT_GE(box.left, 0);
      EXPECT_LE(box.left + box.width, group.width);
      EXPECT_LE(box.top + box.height, group.height);
      EXPECT_GT(box.height, 0);
    }
  }
  EXPECT_EQ(RadioItemBox(group, 0, 13), (ControlBox{8, 14, 123, 27}));
}

TEST(FittedPixelSizeTest, StepsDownUntilTheCaptionFitsButNotBelowTheSmallestSize) {
  auto tenPerPixel = [](int size) { return 10 * size; };
  struct Case {
    int start, room, fitted;
  } cases[] = {
      {15, 200, 15},  // fits as it is
      {15, 150, 15},  // exactly
      {15, 149, 14},
      {15, 100, 10},
      {15, 10, kSmallestPixelSize},  // never fits: the smallest size
      {kSmallestPixelSize, 0, kSmallestPixelSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    EXPECT_EQ(FittedPixelSize(c.start, c.room, tenPerPixel), c.fitted);
  }
}

TEST(FilterPatternsTest, TheWordsInTheLastParenthesis) {
  EXPECT_EQ(FilterPatterns("Tavik DataFile (*.datx *.dat)"), (std::vector<std::string>{"*.datx", "*.dat"}));
  EXPECT_EQ(FilterPatterns("MNI_ORIGIN File (*_mni_origin_*.csv)"), (std::vector<std::string>{"*_mni_origin_*.csv"}));
  EXPECT_EQ(FilterPatterns("All (x) files (*)"), (std::vector<std::string>{"*"}));
  EXPECT_TRUE(FilterPatterns("No patterns").empty());
  EXPECT_TRUE(FilterPatterns("Unclosed (*.a").empty());
  for (const DialogEntry& dialog : kDialogs) EXPECT_FALSE(FilterPatterns(dialog.filter).empty()) << dialog.name;
}

TEST(FontFamiliesTest, TheWantedFamilyFirstThenTheStandIns) {
  const std::vector<std::string> families = FontFamilies(kButtonFont);
  ASSERT_GE(families.size(), 2u);
  EXPECT_EQ(families.front(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(families[1], "MS PGothic");
  EXPECT_EQ(FontFamilies(FontChoice{"A,,B", 10}), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace ordwell
