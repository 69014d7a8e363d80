// The drawing of a plan: each kind of item where the plan puts it, in its colour,
// read back from the PNG file.
#include "look/render.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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
