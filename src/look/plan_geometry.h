#pragma once
// Scales and ticks for the plan: positions in millimetres into a panel with equal
// scale on both axes, values into a row, round time ticks.
#include <cmath>
#include <string>
#include <vector>

#include "look/picture_layout.h"
#include "look/recording_summary.h"

namespace ordwell::look {

inline bool Finite(const Point2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Maps millimetres into a box, y up on the head becoming up in the picture, the
// points centred and as large as the box allows within `margin` pixels.
class PanelScale {
 public:
  PanelScale(const std::vector<Point2>& points, const Box& box, double margin);
  Point2 operator()(Point2 p) const { return {cx_ + (p.x - mx_) * scale_, cy_ - (p.y - my_) * scale_}; }
  double PixelsPerMm() const { return scale_; }

 private:
  double scale_ = 1, mx_ = 0, my_ = 0, cx_ = 0, cy_ = 0;
};

// Round tick values (steps of 1, 2 or 5 times a power of ten) within [from, to], at
// most `most` of them.
std::vector<double> RoundTicks(double from, double to, int most);

// A tick value as text: no needless digits ("10", "2.5", "0.05").
std::string TickText(double value, double step);

}  // namespace ordwell::look
