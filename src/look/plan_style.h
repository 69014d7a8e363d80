#pragma once
// The colours and sizes of the picture, in one place.
#include <cstddef>
#include <string>

#include "look/plan.h"

namespace ordwell::look {

inline constexpr Colour kInk{30, 30, 30, 1.0};
inline constexpr Colour kMuted{110, 110, 110, 1.0};
inline constexpr Colour kPanel{246, 246, 246, 1.0};
inline constexpr Colour kGrid{225, 225, 225, 1.0};
inline constexpr Colour kSource{205, 40, 40, 1.0};
inline constexpr Colour kDetector{30, 90, 205, 1.0};
inline constexpr Colour kChannel{140, 140, 140, 1.0};
inline constexpr Colour kLandmark{150, 150, 150, 1.0};
inline constexpr Colour kWarning{240, 120, 0, 1.0};
inline constexpr Colour kWarningRow{255, 226, 190, 1.0};

inline constexpr double kMarkSize = 10;
inline constexpr double kLabelSize = 10;
inline constexpr double kPanelMargin = 26;

// A colour per trace kind: the chromophores by convention, wavelengths and the rest
// in order of first appearance.
Colour KindColour(const std::string& kind, size_t order);

// A translucent shade per stimulus group.
Colour StimColour(size_t group);

}  // namespace ordwell::look
