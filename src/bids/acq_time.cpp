#include "bids/acq_time.h"

#include <optional>

namespace ordwell::bids {
namespace {

// The value of exactly `width` digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool IsDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  auto y = Digits(d, 0, 4), m = Digits(d, 5, 2), day = Digits(d, 8, 2);
  return y && m && day && *y >= 1 && *m >= 1 && *m <= 12 && *day >= 1 && *day <= DaysInMonth(*y, *m);
}

bool IsTime(std::string_view t) {
  if (t.size() < 8 || t[2] != ':' || t[5] != ':') return false;
  auto h = Digits(t, 0, 2), m = Digits(t, 3, 2), s = Digits(t, 6, 2);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return false;
  if (t.size() == 8) return true;
  // A fraction of a second: "." and at least one digit, nothing else.
  if (t[8] != '.' || t.size() == 9) return false;
  for (size_t i = 9; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

std::string AcquisitionTime(std::string_view date, std::string_view time) {
  if (!IsDate(date) || !IsTime(time)) return "n/a";
  return std::string(date) + "T" + std::string(time);
}

}  // namespace ordwell::bids
