#pragma once
// Where each part of the picture goes, in pixels of a 1600 x 1000 picture.
#include <cstddef>

namespace ordwell::look {

struct Box {
  double x, y, w, h;
  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
};

struct PictureLayout {
  int width = 1600;
  int height = 1000;
  double titleBaseline = 28, subtitleBaseline = 52;
  Box probe2D{20, 84, 560, 262};
  Box top3D{600, 84, 330, 262};
  Box side3D{950, 84, 330, 262};
  Box legend{1300, 84, 280, 262};
  Box signals{130, 392, 1450, 556};
  double stimNameBaseline = 386;
  double tickLabelBaseline = 966;
  double axisTitleBaseline = 988;
};

inline constexpr PictureLayout kPictureLayout{};

// One envelope column per pixel of the signal plot.
inline size_t SignalColumns(const PictureLayout& layout) { return static_cast<size_t>(layout.signals.w); }

}  // namespace ordwell::look
