#pragma once
// The run of decimal digits a field starts with, read eight bytes at a time: raw
// readings are millions of short integers, and this is where converting them spends
// its time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ordwell {

namespace digit_run_detail {

static_assert(std::endian::native == std::endian::little, "bytes are taken first char lowest");

constexpr uint64_t kPowersOf10[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Eight digit values, the first char in the lowest byte, as one number.
inline uint64_t EightDigits(uint64_t x) {
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFu;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFu;
  return (x * 10000 + (x >> 32)) & 0xFFFFFFFFu;
}

}  // namespace digit_run_detail

// Reads the digits from `p` up to the first other char or `end`; returns where they
// stop. `value` is their number, modulo 2^64: callers limit the digit count.
inline const char* ReadDigitRun(const char* p, const char* end, uint64_t& value) {
  using namespace digit_run_detail;
  uint64_t v = 0;
  while (end - p >= 8) {
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    // Each byte less '0': a digit is 0..9; any other char is 10 or more or wraps to
    // 0x80 and up. A borrow runs only into the bytes after the first non-digit.
    const uint64_t x = chunk - 0x3030303030303030u;
    const uint64_t stops = (x | (x + 0x7676767676767676u)) & 0x8080808080808080u;
    if (stops == 0) {
      v = v * 100000000u + EightDigits(x);
      p += 8;
      continue;
    }
    const int digits = std::countr_zero(stops) / 8;
    if (digits > 0) v = v * kPowersOf10[digits] + EightDigits(x << (8 * (8 - digits)));
    value = v;
    return p + digits;
  }
  for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) v = v * 10 + static_cast<unsigned>(*p - '0');
  value = v;
  return p;
}

// The run of one to seven digits at `p` when eight bytes from `p` lie before `end`
// and the run stops among them, in one load: its length, and its number in `value`.
// 0 for anything else (no digit first, eight digits or more, the end near), which
// ReadDigitRun then takes.
inline int ShortDigitRun(const char* p, const char* end, uint64_t& value) {
  using namespace digit_run_detail;
  if (end - p < 8) return 0;
  uint64_t chunk;
  std::memcpy(&chunk, p, 8);
  const uint64_t x = chunk - 0x3030303030303030u;
  const uint64_t stops = (x | (x + 0x7676767676767676u)) & 0x8080808080808080u;
  const int digits = std::countr_zero(stops) / 8;  // 8 when all eight are digits
  if (digits == 0 || digits == 8) return 0;
  value = EightDigits(x << (8 * (8 - digits)));
  return digits;
}

}  // namespace ordwell
