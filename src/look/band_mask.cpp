#include "look/band_mask.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ordwell::look {
namespace {

// Cairo's fixed point: 1/256 pixel, rounded to nearest, ties to even. Far outside the
// raster, no matter where.
long long Fixed(double d) { return std::llrint(std::clamp(d, -1e6, 1e6) * 256); }

// Where Cairo puts a box's edge when it fills without antialiasing: at the nearest
// pixel edge, halves going down.
int PixelEdge(long long fixed) {
  const long long shifted = fixed + 127;
  return static_cast<int>(shifted >= 0 ? shifted / 256 : -((-shifted + 255) / 256));
}

struct Span {
  int x0, x1, y0, y1;
};

}  // namespace

BandMask MaskOfBand(const BandItem& band, const RasterMap& map, int width, int height) {
  BandMask mask;
  std::vector<Span> spans;
  spans.reserve(band.xs.size());
  int left = width, right = 0, top = height, bottom = 0;
  for (size_t i = 0; i < band.xs.size() && i < band.tops.size() && i < band.bottoms.size(); ++i) {
    // As Cairo builds a rectangle: its corner, then its sides added in fixed point.
    const long long fx = Fixed(map.sx * (band.xs[i] - 0.5) + map.tx), fy = Fixed(map.sy * band.tops[i] + map.ty);
    const int xa = PixelEdge(fx), xb = PixelEdge(fx + Fixed(map.sx));
    const int ya = PixelEdge(fy), yb = PixelEdge(fy + Fixed(map.sy * (band.bottoms[i] - band.tops[i])));
    Span s{std::max(0, std::min(xa, xb)), std::min(width, std::max(xa, xb)), std::max(0, std::min(ya, yb)),
           std::min(height, std::max(ya, yb))};
    if (s.x0 >= s.x1 || s.y0 >= s.y1) continue;
    spans.push_back(s);
    left = std::min(left, s.x0), right = std::max(right, s.x1);
    top = std::min(top, s.y0), bottom = std::max(bottom, s.y1);
  }
  if (spans.empty()) return mask;
  mask.x = left, mask.y = top, mask.width = right - left, mask.height = bottom - top;
  mask.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, mask.width);
  mask.bytes.assign(static_cast<size_t>(mask.stride) * static_cast<size_t>(mask.height), 0);
  for (const Span& s : spans)  // mostly a pixel wide and a few high: no library call per row
    for (int y = s.y0; y < s.y1; ++y) {
      unsigned char* row = mask.bytes.data() + static_cast<size_t>(y - top) * static_cast<size_t>(mask.stride);
      for (int x = s.x0; x < s.x1; ++x) row[x - left] = 255;
    }
  return mask;
}

}  // namespace ordwell::look
