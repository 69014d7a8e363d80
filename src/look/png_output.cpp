#include "look/png_output.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace ordwell::look {
namespace {

constexpr int kCompressionLevel = 2;

struct Output {
  PngBytesSink sink;
  void* closure;
};

// The library reports failures by a long jump back to WriteRows' setjmp; nothing
// with a destructor lives in between.
void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  const auto* out = static_cast<const Output*>(png_get_io_ptr(png));
  if (!out->sink(out->closure, data, length)) png_error(png, "the file took no more bytes");
}

void Flush(png_structp) {}

void Warn(png_structp, png_const_charp) {}

void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ToRgb(const unsigned char* from, int width, unsigned char* to) {
  const auto* pixel = reinterpret_cast<const uint32_t*>(from);
  for (int x = 0; x < width; ++x, to += 3) {
    const uint32_t p = pixel[x];
    to[0] = static_cast<unsigned char>(p >> 16);
    to[1] = static_cast<unsigned char>(p >> 8);
    to[2] = static_cast<unsigned char>(p);
  }
}

bool WriteRows(png_structp png, png_infop info, const unsigned char* pixels, int width, int height, int stride,
               unsigned char* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = white.gray = 0xFF;
  png_set_bKGD(png, info, &white);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    ToRgb(pixels + static_cast<ptrdiff_t>(y) * stride, width, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WriteRgbPng(const unsigned char* pixels, int width, int height, int stride, PngBytesSink sink, void* closure) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  Output out{sink, closure};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info) {
    png_set_write_fn(png, &out, WriteBytes, Flush);
    written = WriteRows(png, info, pixels, width, height, stride, row.data());
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return written;
}

}  // namespace ordwell::look
