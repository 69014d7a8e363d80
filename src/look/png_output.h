#pragma once
// An opaque picture's pixels as a PNG file, written for speed: a picture of traces
// is mostly flat background and thin strokes, which the "up" filter and light
// compression pack as small as the library's slow default, in a tenth of its time.
#include <cstddef>

namespace ordwell::look {

// Takes the next bytes of the file; false stops the writing.
using PngBytesSink = bool (*)(void* closure, const unsigned char* data, size_t length);

// `height` rows of `stride` bytes, each `width` pixels of 32 bits in native byte
// order, red in bits 16-23, green 8-15, blue 0-7 (Cairo's RGB24). False when the
// sink stopped or the library failed.
bool WriteRgbPng(const unsigned char* pixels, int width, int height, int stride, PngBytesSink sink, void* closure);

}  // namespace ordwell::look
