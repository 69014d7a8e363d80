#include "look/plan_geometry.h"

#include <algorithm>
#include <cmath>

#include "util/number_text.h"

namespace ordwell::look {

PanelScale::PanelScale(const std::vector<Point2>& points, const Box& box, double margin) {
  cx_ = box.x + box.w / 2;
  cy_ = box.y + box.h / 2;
  double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
  for (const Point2& p : points) {
    if (!Finite(p)) continue;  // a position a file leaves undefined has no place
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (x0 > x1) return;
  mx_ = (x0 + x1) / 2;
  my_ = (y0 + y1) / 2;
  const double w = std::max(1.0, box.w - 2 * margin), h = std::max(1.0, box.h - 2 * margin);
  const double sx = x1 > x0 ? w / (x1 - x0) : HUGE_VAL, sy = y1 > y0 ? h / (y1 - y0) : HUGE_VAL;
  scale_ = std::min(sx, sy);
  if (!std::isfinite(scale_)) scale_ = 1.0;  // one point, or all in one place
}

std::vector<double> RoundTicks(double from, double to, int most) {
  std::vector<double> ticks;
  if (!(to > from) || most < 1) return ticks;
  const double rough = (to - from) / most;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * power >= rough) {
      step = f * power;
      break;
    }
  for (double k = std::ceil(from / step - 1e-9); k * step <= to + step * 1e-9; k += 1) ticks.push_back(k * step);
  return ticks;
}

std::string TickText(double value, double step) {
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  std::string text;
  AppendFixed(text, std::abs(value) < step * 1e-6 ? 0.0 : value, decimals);
  return text;
}

}  // namespace ordwell::look
