#include <gtest/gtest.h>

#include <string>

#include "text/encoding.h"

namespace ordwell {
namespace {

TEST(EncodeText, CharactersTheSetLacksBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string ansi;
    std::string expected;
  } cases[] = {
      {"a\xC3\xA4\xF0\x9F\x98\x80" "b", "UTF-8", "a\xC3\xA4\xF0\x9F\x98\x80" "b"},
      {"a\xC3\xA4\xF0\x9F\x98\x80" "b", "ANSI_X3.4-1968", "a??b"},
      {"a\xC3\xA4\xF0\x9F\x98\x80" "b", "ISO-8859-1", "a\xE4?b"},
      {"\xE6\x97\xA5" "1", "ISO-8859-1", "?1"},
      {"plain,1.0\r\n", "ISO-8859-1", "plain,1.0\r\n"},
      {"\xE2\x82\xAC" "1\xE6\x97\xA5", "CP1252", "\x80" "1?"},
      // No "best fit": a macron is not dropped to make "a".
      {"\xC4\x81", "CP1252", "?"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "SHIFT_JIS", "\x93\xFA\x96\x7B"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeText(c.utf8, Charset(c.ansi)), c.expected) << c.ansi;
}

TEST(EncodeText, RoundTripsThroughDecodeInTheSameSet) {
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9";
  for (const char* ansi : {"UTF-8", "ISO-8859-1", "CP1252"})
    EXPECT_EQ(DecodeText(EncodeText(text, Charset(ansi)), Charset(ansi)), text) << ansi;
}

}  // namespace
}  // namespace ordwell
