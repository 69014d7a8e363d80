#pragma once
// Where the study goes below the form, for a window that places its controls itself:
// a row of command buttons, the progress line, then the list above the picture.
#include <array>
#include <vector>

#include "window/control_layout.h"
#include "window/study_commands.h"

namespace ordwell {

// The window's size once the study shows, and the least it may shrink to.
inline constexpr int kStudyStartWidth = 960;
inline constexpr int kStudyStartHeight = 480;  // below the form
inline constexpr int kStudyMinimumHeight = 260;

struct StudyPaneBoxes {
  std::array<ControlBox, kStudyCommands.size()> buttons;
  ControlBox progress;
  ControlBox list;
  ControlBox picture;
};

// The boxes in a client area `width` × `height` whose top kClientHeight pixels the
// form takes. `buttonWidths` are the buttons' widths in kStudyCommands' order; the
// list gets a quarter of what is left below the progress line, the picture the rest.
StudyPaneBoxes StudyPaneLayout(int width, int height, const std::array<int, kStudyCommands.size()>& buttonWidths,
                               int buttonHeight, int progressHeight);

}  // namespace ordwell
