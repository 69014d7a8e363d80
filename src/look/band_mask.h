#pragma once
// A band's pixels on a raster as an 8-bit mask over the band's bounding box: one
// rectangle per column, covered or not (no antialiasing), exactly where Cairo puts
// them when it fills the band's rectangles. Filling a hundred thousand one-pixel
// rectangles costs Cairo thousands of instructions each; a mask costs it a few per
// pixel of the box.
#include <vector>

#include "look/plan.h"

namespace ordwell::look {

struct BandMask {
  int x = 0, y = 0;  // the box's corner on the raster, pixels
  int width = 0, height = 0, stride = 0;
  std::vector<unsigned char> bytes;  // height rows of stride bytes: 0 or 255
};

// How picture coordinates map to raster pixels: a scale and a shift on each axis.
struct RasterMap {
  double sx = 1, tx = 0, sy = 1, ty = 0;
};

// The mask of `band` on a raster of `width` x `height` pixels; an empty mask (width
// or height 0) when it covers no pixel of it.
BandMask MaskOfBand(const BandItem& band, const RasterMap& map, int width, int height);

}  // namespace ordwell::look
