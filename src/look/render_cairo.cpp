#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>

#include "look/band_mask.h"
#include "look/png_output.h"
#include "look/render.h"
#include "util/errors.h"
#include "platform/file_system.h"

namespace ordwell::look {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr const char* kFontFamily = "DejaVu Sans";

void SetColour(cairo_t* cr, const Colour& c) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.alpha);
}

struct Painter {
  cairo_t* cr;
  std::optional<RasterMap> raster;  // for an image drawn scaled, not turned
  int width = 0, height = 0;         // of the image

  void operator()(const RectItem& r) const {
    SetColour(cr, r.fill);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
  }
  void operator()(const LineItem& l) const {
    SetColour(cr, l.stroke);
    cairo_set_line_width(cr, l.width);
    cairo_move_to(cr, l.x1, l.y1);
    cairo_line_to(cr, l.x2, l.y2);
    cairo_stroke(cr);
  }
  void operator()(const MarkItem& m) const {
    cairo_new_path(cr);  // a text leaves a current point that an arc would join
    const double half = m.size / 2;
    SetColour(cr, m.fill);
    if (m.shape == MarkShape::kCross) {
      cairo_set_line_width(cr, 1.5);
      cairo_move_to(cr, m.x - half, m.y - half);
      cairo_line_to(cr, m.x + half, m.y + half);
      cairo_move_to(cr, m.x - half, m.y + half);
      cairo_line_to(cr, m.x + half, m.y - half);
      cairo_stroke(cr);
      return;
    }
    if (m.shape == MarkShape::kCircle)
      cairo_arc(cr, m.x, m.y, half, 0, 6.283185307179586);
    else
      cairo_rectangle(cr, m.x - half, m.y - half, m.size, m.size);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  void operator()(const TextItem& t) const {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
    double x = t.x;
    if (t.align != Align::kLeft) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, t.text.c_str(), &extents);
      x -= t.align == Align::kCentre ? extents.x_advance / 2 : extents.x_advance;
    }
    SetColour(cr, t.colour);
    cairo_move_to(cr, x, t.y);
    cairo_show_text(cr, t.text.c_str());
    cairo_new_path(cr);
  }
  // Column by column, without smoothing: the columns are the pixels.
  void operator()(const BandItem& b) const {
    if (raster) return MaskBand(b);
    cairo_new_path(cr);
    for (size_t i = 0; i < b.xs.size(); ++i) cairo_rectangle(cr, b.xs[i] - 0.5, b.tops[i], 1, b.bottoms[i] - b.tops[i]);
    SetColour(cr, b.fill);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  }
  // The same pixels on an image, through a mask.
  void MaskBand(const BandItem& b) const {
    BandMask mask = MaskOfBand(b, *raster, width, height);
    if (mask.width == 0 || mask.height == 0) return;
    Surface surface(cairo_image_surface_create_for_data(mask.bytes.data(), CAIRO_FORMAT_A8, mask.width, mask.height,
                                                        mask.stride),
                    cairo_surface_destroy);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    SetColour(cr, b.fill);
    cairo_mask_surface(cr, surface.get(), mask.x, mask.y);
    cairo_restore(cr);
  }
};

// Pictures are drawn scaled at most (the window's): an image's pixels then follow
// from a scale and a shift.
std::optional<RasterMap> RasterOf(cairo_t* cr) {
  if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0) return std::nullopt;
  return RasterMap{m.xx, m.x0, m.yy, m.y0};
}

void Draw(const Plan& plan, cairo_t* cr) {
  SetColour(cr, plan.background);
  cairo_paint(cr);
  cairo_surface_t* target = cairo_get_target(cr);
  const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
  const Painter painter{cr, RasterOf(cr), image ? cairo_image_surface_get_width(target) : 0,
                        image ? cairo_image_surface_get_height(target) : 0};
  for (const PlanItem& item : plan.items) std::visit(painter, item.shape);
}

void Check(cairo_status_t status, const std::string& path) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw FileError(Located(path, std::string("cannot be written: ") + cairo_status_to_string(status)));
}

// A failure of the file itself, said in the picture's terms as Cairo's own are.
template <typename Step>
auto InPictureTerms(const std::string& path, Step&& step) {
  try {
    return step();
  } catch (const FileError& e) {
    throw FileError(Located(path, std::string("cannot be written: ") + e.what()));
  }
}

// Cairo's bytes into a staged file. A write error cannot cross Cairo's C code, so it
// is kept and thrown once Cairo has given up.
struct StreamTarget {
  OutputFile& file;
  std::exception_ptr failure;

  void Done(cairo_status_t status, const std::string& path) {
    if (failure) InPictureTerms(path, [&] { std::rethrow_exception(failure); });
    Check(status, path);
  }
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* target = static_cast<StreamTarget*>(closure);
  if (target->failure) return CAIRO_STATUS_WRITE_ERROR;
  try {
    target->file.Write(std::string_view(reinterpret_cast<const char*>(data), length));
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    target->failure = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

bool WriteToSink(void* closure, const unsigned char* data, size_t length) {
  for (size_t done = 0; done < length;) {
    const auto part = static_cast<unsigned int>(std::min<size_t>(length - done, 1u << 30));
    if (WriteToFile(closure, data + done, part) != CAIRO_STATUS_SUCCESS) return false;
    done += part;
  }
  return true;
}

cairo_status_t WritePng(cairo_surface_t* surface, StreamTarget& target) {
  cairo_surface_flush(surface);
  const bool written = WriteRgbPng(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                                   WriteToSink, &target);
  return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

std::optional<PictureFormat> FormatNamed(const std::string& name) {
  if (name == "png") return PictureFormat::kPng;
  if (name == "svg") return PictureFormat::kSvg;
  if (name == "pdf") return PictureFormat::kPdf;
  return std::nullopt;
}

const char* ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kSvg:
      return ".svg";
    case PictureFormat::kPdf:
      return ".pdf";
    case PictureFormat::kPng:
      break;
  }
  return ".png";
}

void RenderPlanInto(const Plan& plan, double scale, unsigned char* pixels, int width, int height, int stride) {
  Surface surface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride),
                  cairo_surface_destroy);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_scale(cr.get(), scale, scale);
  Draw(plan, cr.get());
  cairo_surface_flush(surface.get());
}

void RenderPlan(const Plan& plan, const std::string& path, PictureFormat format) {
  // Written under a hidden name and put in place whole: never through a link planted
  // under the picture's name, never half written.
  std::unique_ptr<StagedFile> file = InPictureTerms(path, [&] { return RealFileSystem().CreateStaged(path); });
  StreamTarget target{*file, {}};
  Surface surface(nullptr, cairo_surface_destroy);
  if (format == PictureFormat::kSvg)
    surface.reset(cairo_svg_surface_create_for_stream(WriteToFile, &target, plan.width, plan.height));
  else if (format == PictureFormat::kPdf)
    surface.reset(cairo_pdf_surface_create_for_stream(WriteToFile, &target, plan.width, plan.height));
  else
    surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, plan.width, plan.height));
  Check(cairo_surface_status(surface.get()), path);
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    Draw(plan, cr.get());
    Check(cairo_status(cr.get()), path);
  }
  if (format == PictureFormat::kPng)
    target.Done(WritePng(surface.get(), target), path);
  cairo_surface_finish(surface.get());
  target.Done(cairo_surface_status(surface.get()), path);
  InPictureTerms(path, [&] { file->Commit(); });
}

}  // namespace ordwell::look
