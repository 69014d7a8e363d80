#include "window/study_layout.h"

#include <algorithm>

namespace ordwell {
namespace {

constexpr int kMarginSide = 8;
constexpr int kMarginTop = 6;
constexpr int kMarginBottom = 8;
constexpr int kSpacing = 6;

}  // namespace

StudyPaneBoxes StudyPaneLayout(int width, int height, const std::array<int, kStudyCommands.size()>& buttonWidths,
                               int buttonHeight, int progressHeight) {
  StudyPaneBoxes boxes{};
  const int inner = std::max(0, width - 2 * kMarginSide);
  int x = kMarginSide;
  int y = kClientHeight + kMarginTop;
  for (size_t i = 0; i < buttonWidths.size(); ++i) {
    boxes.buttons[i] = {x, y, buttonWidths[i], buttonHeight};
    x += buttonWidths[i] + kSpacing;
  }
  y += buttonHeight + kSpacing;
  boxes.progress = {kMarginSide, y, inner, progressHeight};
  y += progressHeight + kSpacing;
  const int rest = std::max(0, height - kMarginBottom - y - kSpacing);
  const int listHeight = rest / 4;
  boxes.list = {kMarginSide, y, inner, listHeight};
  boxes.picture = {kMarginSide, y + listHeight + kSpacing, inner, rest - listHeight};
  return boxes;
}

}  // namespace ordwell
