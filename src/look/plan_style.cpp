#include "look/plan_style.h"

#include <iterator>

namespace ordwell::look {

Colour KindColour(const std::string& kind, size_t order) {
  struct Named {
    const char* kind;
    Colour colour;
  };
  static constexpr Named kNamed[] = {
      {"HbO", {205, 35, 35, 1.0}}, {"HbR", {35, 75, 205, 1.0}}, {"HbT", {40, 150, 60, 1.0}}};
  for (const Named& n : kNamed)
    if (kind == n.kind) return n.colour;
  static constexpr Colour kOrdered[] = {{200, 45, 45, 1.0},  {40, 90, 200, 1.0}, {40, 150, 70, 1.0},
                                        {150, 60, 170, 1.0}, {190, 130, 0, 1.0}, {0, 150, 160, 1.0}};
  return kOrdered[order % std::size(kOrdered)];
}

Colour StimColour(size_t group) {
  static constexpr Colour kShades[] = {
      {60, 170, 75, 0.22}, {150, 80, 210, 0.2}, {235, 160, 20, 0.25}, {30, 150, 210, 0.2}, {210, 60, 130, 0.2}};
  return kShades[group % std::size(kShades)];
}

}  // namespace ordwell::look
