// A text file read in blocks gives the same lines whatever the block size: a line end,
// a multi-byte character, a UTF-16 unit or surrogate pair and the NUL that ends the
// text may all be cut by a block's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text_file.h"
#include "text/text_reader.h"
#include "support/fake_file_system.h"

namespace ordwell {
namespace {

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::string bytes;
  Charset ansi;
  std::vector<std::string> lines;
  bool textAfterNul;
};

std::string Utf16(std::u16string units, bool big) {
  std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : units) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    bytes += big ? hi : lo;
    bytes += big ? lo : hi;
  }
  return bytes;
}

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

std::vector<ReadCase> Cases() {
  return {
      {"crlf", "ab\r\ncd\r\nef", Charset::Utf8(), {"ab", "cd", "ef"}, false},
      {"every_line_end", "a\rb\nc\r\nd\r\re\n\nf", Charset::Utf8(), {"a", "b", "c", "d", "", "e", "", "f"}, false},
      {"end_after_last_line", "a\r\n\r\n", Charset::Ascii(), {"a", ""}, false},
      {"lone_cr_at_the_end", "a\r", Charset::Ascii(), {"a"}, false},
      {"empty", "", Charset::Utf8(), {}, false},
      {"long_line", std::string(100, 'x') + "\r\ny", Charset::Utf8(), {std::string(100, 'x'), "y"}, false},
      {"utf8_mark_and_characters", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n\xC3\xA9", Charset::Ascii(),
       {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9"}, false},
      {"invalid_utf8_repaired", "a\xFF" "b\xE2\x82\r\nc\xF0\x9F\x98", Charset::Utf8(),
       {"a" + kBad + "b" + kBad + kBad, "c" + kBad + kBad + kBad}, false},
      {"high_bytes_in_ascii", "a\xC3\xA9\r\nb", Charset::Ascii(), {"a" + kBad + kBad, "b"}, false},
      {"utf16_le_surrogates", Utf16(u"a\U0001F600\r\nb\U0001F600", false), Charset::Ascii(),
       {"a\xF0\x9F\x98\x80", "b\xF0\x9F\x98\x80"}, false},
      {"utf16_be_surrogates", Utf16(u"\U0001F600\n\U0001F600", true), Charset::Ascii(),
       {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, false},
      {"utf16_lone_surrogates", Utf16(u"a\xD83D" u"b\xDE00", false), Charset::Ascii(), {"a" + kBad + "b" + kBad},
       false},
      {"utf16_torn_last_unit", Utf16(u"ab", false) + "c", Charset::Ascii(), {"ab" + kBad}, false},
      {"latin1", "caf\xE9\r\n\xE9t\xE9", Charset("ISO-8859-1"), {"caf\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, false},
      {"euc_jp_two_byte_characters", "\xA4\xA2\xA4\xA4\r\n\xA4\xA6", Charset("EUC-JP"),
       {"\xE3\x81\x82\xE3\x81\x84", "\xE3\x81\x86"}, false},
      // Trail bytes in the ASCII range ("\\") must never be taken for characters of their own.
      {"shift_jis_trail_bytes", "\x82\xA0\x83\x5C\r\n\x95\x5C", Charset("SHIFT_JIS"),
       {"\xE3\x81\x82\xE3\x82\xBD", "\xE8\xA1\xA8"}, false},
      {"windows_1252", "\x80 caf\xE9", Charset("CP1252"), {"\xE2\x82\xAC caf\xC3\xA9"}, false},
      {"nul_padding", "a\r\nb\0\0\r\n\0\0"s, Charset::Utf8(), {"a", "b"}, false},
      {"nul_then_text", "a\r\nb\0\0\r\nc\r\n"s, Charset::Utf8(), {"a", "b"}, true},
      {"nul_after_a_cut_character", "a\xE2\x82\0z"s, Charset::Utf8(), {"a" + kBad + kBad}, true},
      {"utf16_nul_padding", Utf16(u"a\r\nb"s + u'\0' + u"\r\n"s + u'\0', false) + "\x00"s, Charset::Ascii(),
       {"a", "b"}, false},
      {"utf16_nul_then_text", Utf16(u"a"s + u'\0' + u"\0\0z"s, true), Charset::Ascii(), {"a"}, true},
  };
}

class TextReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextReaderTest, SameLinesAtEveryBlockSize) {
  const ReadCase& c = GetParam();
  testing::FakeFileSystem fs;
  fs.files["/base/rec.datx"] = c.bytes;
  for (size_t block = 4; block <= c.bytes.size() + 1; ++block) {
    TextReader reader(fs, "/base/rec.datx", c.ansi, block);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.NextLine(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << "block of " << block;
    EXPECT_EQ(reader.LineCount(), c.lines.size()) << "block of " << block;
    EXPECT_EQ(reader.TextAfterNul(), c.textAfterNul) << "block of " << block;
  }
  // The whole file at once, as small files and the converter read it.
  const TextLines whole = ReadTextFile(fs, "/base/rec.datx", c.ansi);
  std::vector<std::string> lines;
  for (size_t i = 0; i < whole.size(); ++i) lines.emplace_back(whole[i]);
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(whole.textAfterNul(), c.textAfterNul);
  EXPECT_EQ(TextGoesOnAfterNul(c.bytes), c.textAfterNul);
}

INSTANTIATE_TEST_SUITE_P(Contents, TextReaderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Lines are taken one at a time and may be left unread: reading stops where it is.
TEST(TextReader, ReadsOnlyWhatIsAskedFor) {
  testing::FakeFileSystem fs;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "row " + std::to_string(i) + "\r\n";
  fs.files["/r.datx"] = text;
  TextReader reader(fs, "/r.datx", Charset::Utf8(), 64);
  std::string_view line;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(reader.NextLine(line));
  EXPECT_EQ(line, "row 2");
  EXPECT_EQ(reader.LineCount(), 3u);
  EXPECT_FALSE(reader.TextAfterNul());  // reads on to the end
  EXPECT_EQ(reader.LineCount(), 1000u);
  EXPECT_FALSE(reader.NextLine(line));
}

}  // namespace
}  // namespace ordwell
