// Reading text files from the real file system in blocks: they must give exactly the
// lines that decoding a whole copy gives, and a file shortened meanwhile is an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "util/errors.h"
#include "text/text_file.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using namespace std::string_literals;

std::vector<std::string> LinesOf(const TextLines& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) out.emplace_back(lines[i]);
  return out;
}

// Rows like a recording's, `count` of them.
std::string Rows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(i) + ",12345,6789,0\r\n";
  return text;
}

struct FileCase {
  const char* name;
  std::string bytes;
  Charset ansi;
};

// Both sides of the size of a block (1 MiB).
const std::string kSmall = Rows(100);
const std::string kBig = Rows(80000);

std::vector<FileCase> Cases() {
  return {
      {"small_plain", kSmall, Charset::Utf8()},
      {"big_plain_utf8", kBig, Charset::Utf8()},
      {"big_plain_ascii", kBig, Charset::Ascii()},
      {"big_with_utf8_mark", "\xEF\xBB\xBF"s + kBig, Charset::Ascii()},
      {"big_cut_at_nul", kBig + "tail\0after the end\r\n"s, Charset::Utf8()},
      {"big_invalid_utf8_repaired", kBig + "bad \xFF byte\r\n", Charset::Utf8()},
      {"big_high_bytes_in_ascii", kBig + "caf\xC3\xA9\r\n", Charset::Ascii()},
      {"big_utf16", "\xFF\xFE"s + std::string("a\0\r\0\n\0b\0"s) + std::string(1 << 20, ' '), Charset::Utf8()},
      {"big_other_charset", kBig + "\xE4\r\n", Charset("ISO-8859-1")},
      {"empty", "", Charset::Utf8()},
  };
}

class RealTextFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(RealTextFileTest, GivesTheLinesOfTheDecodedCopy) {
  const FileCase& c = GetParam();
  testing::TempDir dir;
  const std::string path = dir / "recording.datx";
  testing::WriteBytes(path, c.bytes);
  const std::vector<std::string> expected = LinesOf(TextLines(DecodeText(c.bytes, c.ansi)));

  TextLines lines = ReadTextFile(RealFileSystem(), path, c.ansi);
  EXPECT_EQ(LinesOf(lines), expected);
}

INSTANTIATE_TEST_SUITE_P(Contents, RealTextFileTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(RealTextFile, LinesOutliveTheFileAndEveryCopy) {
  testing::TempDir dir;
  const std::string path = dir / "recording.datx";
  testing::WriteBytes(path, kBig);
  TextLines kept;
  {
    TextLines read = ReadTextFile(RealFileSystem(), path, Charset::Utf8());
    kept = read;
  }
  ASSERT_TRUE(RealFileSystem().DeleteFile(path));
  ASSERT_EQ(kept.size(), 80000u);
  EXPECT_EQ(kept[0], "0,12345,6789,0");
  EXPECT_EQ(kept[79999], "79999,12345,6789,0");
}

TEST(RealTextFile, BlocksAreTheFileWhateverItsSize) {
  testing::TempDir dir;
  for (const std::string& bytes : {kSmall, kBig}) {
    testing::WriteBytes(dir / "f", bytes);
    std::unique_ptr<InputFile> in = RealFileSystem().OpenRead(dir / "f");
    std::string read, block(70000, '\0');
    while (size_t n = in->Read(block.data(), block.size())) read.append(block.data(), n);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(RealFileSystem().ReadFile(dir / "f"), bytes);
  }
}

TEST(RealTextFile, MissingFileOrFolderIsAFileError) {
  testing::TempDir dir;
  EXPECT_THROW(RealFileSystem().OpenRead(dir / "none.datx"), FileError);
  EXPECT_THROW(RealFileSystem().OpenRead(dir.path()), FileError);
  EXPECT_THROW(ReadTextFile(RealFileSystem(), dir / "none.datx", Charset::Utf8()), FileError);
}

// Another program shortens the recording after the first block was read: the rest
// is an error naming the file, not a crash and not a silently shorter recording.
TEST(RealTextFile, ShortenedWhileReadIsAFileErrorNamingIt) {
  testing::TempDir dir;
  const std::string path = dir / "recording.datx";
  for (off_t keep : {off_t{0}, off_t{100}, off_t{70000}}) {
    testing::WriteBytes(path, kBig);
    TextReader reader(RealFileSystem(), path, Charset::Utf8(), 65536);
    std::string_view line;
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "0,12345,6789,0");
    ASSERT_TRUE(ordwell::testing::Truncate(path, keep));
    try {
      while (reader.NextLine(line)) {
      }
      ADD_FAILURE() << "no error for a file shortened to " << keep << " bytes";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + path + "\": it became shorter while it was read (" +
                                           std::to_string(keep < 65536 ? 65536 : keep) + " of " +
                                           std::to_string(kBig.size()) + " bytes)");
    }
  }
}

// A recording removed while it is read is still read whole through the open file.
TEST(RealTextFile, RemovedWhileReadIsReadWhole) {
  testing::TempDir dir;
  const std::string path = dir / "recording.datx";
  testing::WriteBytes(path, kBig);
  TextReader reader(RealFileSystem(), path, Charset::Utf8(), 65536);
  std::string_view line;
  ASSERT_TRUE(reader.NextLine(line));
  ASSERT_TRUE(RealFileSystem().DeleteFile(path));
  size_t lines = 1;
  std::string last;
  for (; reader.NextLine(line); ++lines) last = line;
  EXPECT_EQ(lines, 80000u);
  EXPECT_EQ(last, "79999,12345,6789,0");
}

}  // namespace
}  // namespace ordwell
