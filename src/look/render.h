#pragma once
// Draws a plan with Cairo into a PNG, SVG or PDF file. Needs no display.
#include <optional>
#include <string>

#include "look/plan.h"

namespace ordwell::look {

enum class PictureFormat { kPng, kSvg, kPdf };

// "png", "svg" or "pdf"; nothing for any other name.
std::optional<PictureFormat> FormatNamed(const std::string& name);
const char* ExtensionOf(PictureFormat format);  // ".png", ...

// Writes the picture to `path` whole: a failure leaves no partial file behind and
// throws a message naming `path`.
void RenderPlan(const Plan& plan, const std::string& path, PictureFormat format);

// Draws the plan scaled by `scale` into 32-bit pixels in native byte order, alpha
// first and premultiplied (what a window's image takes): `height` rows of `stride` bytes.
void RenderPlanInto(const Plan& plan, double scale, unsigned char* pixels, int width, int height, int stride);

}  // namespace ordwell::look
