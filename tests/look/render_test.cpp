// The drawing of a plan: each kind of item where the plan puts it, in its colour,
// read back from the PNG file.
#include "look/render.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "look/png_output.h"

#include "support/temp_dir.h"
#include "support/test_system.h"

namespace ordwell::look {
namespace {

struct Pixel {
  int r, g, b;
};

class Png {
 public:
  explicit Png(const std::string& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy) {}
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  Pixel At(int x, int y) const {
    cairo_surface_flush(surface_.get());
    const unsigned char* row =
        cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

void ExpectPixel(const Png& png, int x, int y, Pixel want, const char* what) {
  const Pixel got = png.At(x, y);
  EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
      << what << " at " << x << "," << y << ": " << got.r << "," << got.g << "," << got.b;
}

TEST(Render, EveryKindOfItemWhereThePlanPutsIt) {
  Plan plan;
  plan.width = 200;
  plan.height = 100;
  plan.Add("", "", RectItem{10, 10, 20, 20, {255, 0, 0, 1.0}});
  plan.Add("", "", LineItem{50, 5, 50, 95, {0, 0, 255, 1.0}, 4});
  plan.Add("", "", MarkItem{100, 50, MarkShape::kSquare, 12, {0, 128, 0, 1.0}});
  plan.Add("", "", BandItem{{150.5, 151.5, 152.5}, {20, 40, 60}, {30, 50, 70}, {10, 20, 30, 1.0}});
  plan.Add("", "", TextItem{170, 90, "S1", 14, {0, 0, 0, 1.0}, Align::kLeft, true});
  ordwell::testing::TempDir dir;
  RenderPlan(plan, dir / "p.png", PictureFormat::kPng);
  const Png png(dir / "p.png");
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 200);
  EXPECT_EQ(png.height(), 100);
  ExpectPixel(png, 5, 5, {255, 255, 255}, "background");
  ExpectPixel(png, 20, 20, {255, 0, 0}, "rectangle");
  ExpectPixel(png, 31, 20, {255, 255, 255}, "beside the rectangle");
  ExpectPixel(png, 50, 50, {0, 0, 255}, "line");
  ExpectPixel(png, 100, 50, {0, 128, 0}, "mark");
  // Band columns are whole pixels: column 150 from 20 to 30, 151 from 40 to 50, ...
  ExpectPixel(png, 150, 25, {10, 20, 30}, "band column 1");
  ExpectPixel(png, 151, 45, {10, 20, 30}, "band column 2");
  ExpectPixel(png, 150, 45, {255, 255, 255}, "beside band column 2");
  ExpectPixel(png, 152, 65, {10, 20, 30}, "band column 3");
  ExpectPixel(png, 153, 65, {255, 255, 255}, "after the band");
  bool inked = false;  // the text leaves some dark pixels right of its anchor, above its baseline
  for (int x = 170; x < 195; ++x)
    for (int y = 78; y < 90; ++y) inked = inked || png.At(x, y).r < 100;
  EXPECT_TRUE(inked);
}

// Bands reach an image through a mask of their own: the same pixels as Cairo's fill of
// one rectangle per column, at the window's scales too, with edges on and beside the
// pixel centres, slivers, columns that overlap when shrunk, and translucent colours.
TEST(Render, BandsOnAnImageCoverThePixelsOfTheirColumnsRectangles) {
  Plan plan;
  plan.width = 60;
  plan.height = 40;
  BandItem ties{{}, {}, {}, {200, 45, 45, 1.0}}, overlapping{{}, {}, {}, {40, 90, 200, 0.5}};
  for (int i = 0; i < 40; ++i) {
    const double x = 10.5 + i;
    const double edges[] = {20.5, 20.5 + 1.0 / 512, 20.5 - 1.0 / 512, 20.25, 20.75, 21, 20.498046875, 20.501953125};
    ties.xs.push_back(x);
    ties.tops.push_back(edges[i % 8] - 0.3 * (i % 5));
    ties.bottoms.push_back(edges[(i + 3) % 8] + 0.1 + 0.7 * (i % 3));  // some a sliver high
    overlapping.xs.push_back(x);
    overlapping.tops.push_back(12 + 0.37 * i);
    overlapping.bottoms.push_back(25.5 + 0.11 * i);
  }
  plan.Add("envelope", "a", ties);
  plan.Add("envelope", "b", overlapping);
  for (double scale : {1.0, 0.37, 0.5, 1.75, 2.5}) {
    const int w = static_cast<int>(plan.width * scale) + 1, h = static_cast<int>(plan.height * scale) + 1;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    std::vector<unsigned char> masked(static_cast<size_t>(stride * h)), filled(masked.size());
    RenderPlanInto(plan, scale, masked.data(), w, h, stride);

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(filled.data(), CAIRO_FORMAT_ARGB32, w, h, stride), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), scale, scale);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    for (const PlanItem& item : plan.items) {
      const BandItem& b = std::get<BandItem>(item.shape);
      for (size_t i = 0; i < b.xs.size(); ++i)
        cairo_rectangle(cr.get(), b.xs[i] - 0.5, b.tops[i], 1, b.bottoms[i] - b.tops[i]);
      cairo_set_source_rgba(cr.get(), b.fill.r / 255.0, b.fill.g / 255.0, b.fill.b / 255.0, b.fill.alpha);
      cairo_fill(cr.get());
    }
    cairo_surface_flush(surface.get());
    int differing = 0;
    for (size_t i = 0; i < masked.size(); ++i) differing += masked[i] != filled[i];
    EXPECT_EQ(differing, 0) << "at scale " << scale;
  }
}

struct PngBytes {
  std::string bytes;
  size_t refuseFrom = std::string::npos;  // the sink fails once it holds this many
  int callsAfterRefusal = 0;
  bool refused = false;
};

bool TakeBytes(void* closure, const unsigned char* data, size_t length) {
  auto* out = static_cast<PngBytes*>(closure);
  if (out->refused) ++out->callsAfterRefusal;
  if (out->bytes.size() + length > out->refuseFrom) return !(out->refused = true);
  out->bytes.append(reinterpret_cast<const char*>(data), length);
  return true;
}

cairo_status_t GiveBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* in = static_cast<std::string*>(closure);
  if (in->size() < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, in->data(), length);
  in->erase(0, length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(Render, PngFilesHoldEveryPixelAndAFileThatTakesNoMoreStopsTheWriting) {
  const int w = 37, h = 23, stride = w * 4 + 12;  // rows with padding after them
  std::vector<unsigned char> pixels(static_cast<size_t>(stride * h), 0xEE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = 0xFF000000u | static_cast<uint32_t>((x * 7) << 16 | (y * 11) << 8 | ((x * y) & 0xFF));
      std::memcpy(pixels.data() + y * stride + x * 4, &v, 4);
    }
  PngBytes out;
  ASSERT_TRUE(WriteRgbPng(pixels.data(), w, h, stride, TakeBytes, &out));
  std::string in = out.bytes;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> read(
      cairo_image_surface_create_from_png_stream(GiveBytes, &in), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(read.get()), w);
  ASSERT_EQ(cairo_image_surface_get_height(read.get()), h);
  const unsigned char* data = cairo_image_surface_get_data(read.get());
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t want, got;
      std::memcpy(&want, pixels.data() + y * stride + x * 4, 4);
      std::memcpy(&got, data + y * cairo_image_surface_get_stride(read.get()) + x * 4, 4);
      differing += (want & 0xFFFFFF) != (got & 0xFFFFFF);
    }
  EXPECT_EQ(differing, 0);

  for (size_t refuseFrom : {size_t{0}, size_t{40}, out.bytes.size() - 1}) {
    PngBytes failing;
    failing.refuseFrom = refuseFrom;
    EXPECT_FALSE(WriteRgbPng(pixels.data(), w, h, stride, TakeBytes, &failing)) << refuseFrom;
    EXPECT_TRUE(failing.refused);
    EXPECT_EQ(failing.callsAfterRefusal, 0) << refuseFrom;
  }
}

TEST(Render, AFolderThatCannotTakeThePictureLeavesNothing) {
  Plan plan;
  plan.width = plan.height = 10;
  ordwell::testing::TempDir dir;
  for (PictureFormat f : {PictureFormat::kPng, PictureFormat::kSvg, PictureFormat::kPdf}) {
    const std::string path = dir / "missing/p" + ExtensionOf(f);
    try {
      RenderPlan(plan, path, f);
      ADD_FAILURE() << path << " was written";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot be written", 0), 0u) << e.what();
    }
  }
}

TEST(Render, LinksUnderThePicturesNamesAreNeverWrittenThrough) {
  ORDWELL_POSIX_ONLY("symbolic links; Windows lets only administrators make them");
  Plan plan;
  plan.width = plan.height = 10;
  ordwell::testing::TempDir dir;
  for (PictureFormat f : {PictureFormat::kPng, PictureFormat::kSvg, PictureFormat::kPdf}) {
    const std::string victim = dir / "victim";
    const std::string path = dir / "p" + ExtensionOf(f);
    ordwell::testing::WriteBytes(victim, "victim");
    std::filesystem::create_symlink(victim, path);
    std::filesystem::create_symlink(victim, path + ".part");  // a name one could guess
    RenderPlan(plan, path, f);
    EXPECT_EQ(ordwell::testing::ReadBytes(victim), "victim") << path;
    std::filesystem::remove(path + ".part");
    EXPECT_FALSE(std::filesystem::is_symlink(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " left behind";
}

}  // namespace
}  // namespace ordwell::look
