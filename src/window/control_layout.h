#pragma once
// Placing what the control table leaves to the toolkit: the items of the radio group,
// the font size that lets a caption fit, the patterns of a dialog's filter. Every
// window uses these, whatever draws it.
#include <functional>
#include <string>
#include <vector>

#include "window/control_table.h"

namespace ordwell {

struct ControlBox {
  int left, top, width, height;
  bool operator==(const ControlBox&) const = default;
};

// Item `index` of the radio group `group` (in the group's own coordinates), the
// items filling equal columns below a caption `captionHeight` pixels high.
ControlBox RadioItemBox(const ControlEntry& group, int index, int captionHeight);

// The largest pixel size from `start` down to kSmallestPixelSize at which `widthAt`
// (the caption's width at a size) is no more than `room`; kSmallestPixelSize when
// none is.
int FittedPixelSize(int start, int room, const std::function<int(int pixelSize)>& widthAt);

// The patterns of a filter in the "Description (*.a *.b)" form: {"*.a", "*.b"}; none
// when it has no parenthesis.
std::vector<std::string> FilterPatterns(const std::string& filter);

// The font families of a choice, wanted one first.
std::vector<std::string> FontFamilies(const FontChoice& choice);

}  // namespace ordwell
