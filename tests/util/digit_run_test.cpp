#include "util/digit_run.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell {
namespace {

// Where the digits stop and what they make, a char at a time.
struct Expected {
  size_t length;
  uint64_t value;
};
Expected OneByOne(const std::string& text) {
  Expected e{0, 0};
  while (e.length < text.size() && text[e.length] >= '0' && text[e.length] <= '9')
    e.value = e.value * 10 + static_cast<uint64_t>(text[e.length++] - '0');
  return e;
}

// Every digit count up to 19 against each kind of char that ends a field: the ones
// just below '0' and above '9' (a borrow or carry between bytes would show there),
// bytes of UTF-8, and the end of the text, with more text after the stop or none.
template <typename Check>
void ForEveryEndedRun(Check check) {
  const std::string digits = "9081726354453627189";
  const std::string stops[] = {",", "/", ":", "-", " ", "\r", std::string(1, '\0'), "\x80", "\xFF", "\xC3\xA9", ""};
  for (size_t n = 0; n <= digits.size(); ++n)
    for (const std::string& stop : stops)
      for (const std::string& after : {std::string(), std::string("12345678,9"), std::string(",,,,,,,,")})
        check(digits.substr(0, n) + stop + (stop.empty() ? "" : after));
}

TEST(ReadDigitRun, StopsAtTheFirstNonDigitAtEveryLength) {
  ForEveryEndedRun([](const std::string& text) {
    uint64_t value = 7;
    const char* end = ReadDigitRun(text.data(), text.data() + text.size(), value);
    const Expected want = OneByOne(text);
    ASSERT_EQ(static_cast<size_t>(end - text.data()), want.length) << '"' << text << '"';
    ASSERT_EQ(value, want.value) << '"' << text << '"';
  });
}

// The one-load form against the same texts: the length and number of a run of one
// to seven digits that stops within eight bytes before the end, 0 for all else.
TEST(ShortDigitRun, TakesExactlyTheShortRunsThatStopBeforeTheEnd) {
  ForEveryEndedRun([](const std::string& text) {
    uint64_t value = 7;
    const int got = ShortDigitRun(text.data(), text.data() + text.size(), value);
    const Expected want = OneByOne(text);
    const bool isShort = want.length >= 1 && want.length <= 7 && text.size() >= 8;
    ASSERT_EQ(got, isShort ? static_cast<int>(want.length) : 0) << '"' << text << '"';
    if (isShort) {
      ASSERT_EQ(value, want.value) << '"' << text << '"';
    }
  });
  uint64_t value = 0;
  const std::string cut = "1234,678";
  EXPECT_EQ(ShortDigitRun(cut.data(), cut.data() + 7, value), 0);  // the end cuts the eight bytes
  EXPECT_EQ(ShortDigitRun(cut.data(), cut.data() + 8, value), 4);
  EXPECT_EQ(value, 1234u);
}

// Leading zeros, all zeros, all nines, and digits that the given end cuts off.
TEST(ReadDigitRun, ValuesAndTheGivenEnd) {
  struct Case {
    std::string text;
    size_t end;
    size_t length;
    uint64_t value;
  };
  const Case kCases[] = {
      {"00000000000000012,", 18, 17, 12},
      {"0000000000000000", 16, 16, 0},
      {"99999999,", 9, 8, 99999999},
      {"999999999999999", 15, 15, 999999999999999},
      {"123456789012", 5, 5, 12345},
      {"123456789012", 9, 9, 123456789},
      {"12", 0, 0, 0},
  };
  for (const Case& c : kCases) {
    uint64_t value = 7;
    const char* end = ReadDigitRun(c.text.data(), c.text.data() + c.end, value);
    EXPECT_EQ(static_cast<size_t>(end - c.text.data()), c.length) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace ordwell
