// The read command reads the recording in one pass and writes data.csv and tmlst.csv
// as it goes: what it finds late in the file must still end the command as if the
// whole file had been read first, and leave the earlier set as it was.
#include <sstream>

#include "cli/convert_command.h"
#include "form_fixture.h"
#include "text/text_file.h"
#include "support/temp_dir.h"

namespace ordwell::testing {
namespace {

class FormStreamTest : public FormTest {
 protected:
  // A good conversion first: its set is what every refused file must leave.
  void ConvertGood() {
    Create();
    Read("/base/good.datx", SmallRecording().Text());
    ASSERT_EQ(form->LastOutcome(), ReadOutcome::kConverted);
    earlier = fs.files;
  }
  void ExpectEarlierSet() {
    for (const auto& [path, bytes] : fs.files) {
      EXPECT_EQ(path.find(".staged"), std::string::npos) << path;
      if (path.rfind("/base/", 0) == 0 && path.find(".csv") != std::string::npos) {
        EXPECT_EQ(bytes, earlier[path]) << path;
      }
    }
  }
  std::map<std::string, std::string> earlier;
};

Recording WithRows(std::vector<std::string> rows) {
  Recording r = SmallRecording();
  r.rows = std::move(rows);
  return r;
}

// A NUL in the middle ends the text early: that refusal comes first, as when the whole
// file was read before anything else, whatever else is wrong with the file.
TEST_F(FormStreamTest, NulInTheMiddleIsRefusedBeforeAnythingElse) {
  ConvertGood();
  Recording badMark = WithRows({NumberedRow("G", 1000, 48), NumberedRow("0", 2000, 48), NumberedRow("0", 3000, 48)});
  Recording unknownType = SmallRecording();
  unknownType.sensorType = "9x9";
  Recording tooManySlots = SmallRecording();
  tooManySlots.sensorType = "2x3W";
  tooManySlots.channelList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0,0";
  struct Case {
    const char* name;
    Recording recording;
  } cases[] = {{"bad mark before the NUL", badMark},
               {"sensor type that names none", unknownType},
               {"more active slots than pairs", tooManySlots},
               {"nothing else", SmallRecording()}};
  for (const Case& c : cases) {
    std::string text = c.recording.Text();
    // In the third row, with a row after it.
    const size_t third = text.find(c.recording.rows[2]);
    ASSERT_NE(third, std::string::npos);
    text.insert(third + 3, 1, '\0');
    const size_t linesToNul = TextLines(DecodeText(text, Charset::Ascii())).size();
    Read("/base/nul.datx", text);
    EXPECT_EQ(form->LastOutcome(), ReadOutcome::kFailed) << c.name;
    EXPECT_EQ(form->LastError(), "/base/nul.datx:" + std::to_string(linesToNul) +
                                     ": a NUL character ends the text in the middle of the file; the lines after it "
                                     "would be lost")
        << c.name;
    EXPECT_EQ(form->Text(Panel::P_FILE), "") << c.name;
    EXPECT_EQ(form->Text(Panel::P_TYP), "3x4") << c.name;
    EXPECT_EQ(form->Text(Panel::P_MSG), "") << c.name;
    ExpectEarlierSet();
  }
  EXPECT_EQ(launcher.started.size(), 1u);
}

// Rows are written as they are read; a bad mark in the last row still writes nothing.
TEST_F(FormStreamTest, BadMarkInTheLastRowLeavesTheEarlierSet) {
  ConvertGood();
  std::vector<std::string> rows;
  for (int i = 0; i < 5000; ++i) rows.push_back(NumberedRow("0", i, 48));
  rows.push_back(NumberedRow("1G", 0, 48));
  Read("/base/late.datx", WithRows(rows).Text());
  EXPECT_EQ(form->LastOutcome(), ReadOutcome::kFailed);
  EXPECT_EQ(form->LastError(), "/base/late.datx:5042: '$1G' is not a valid integer value");
  ExpectEarlierSet();
  EXPECT_EQ(launcher.started.size(), 1u);
}

// data.csv is written block by block beside the reading: over several blocks every
// row lands once, in its place. Row i's readings are row 0's plus 10 i.
TEST_F(FormStreamTest, LongRecordingLandsWholeAndInOrder) {
  Create();
  const int count = 9000;  // two full blocks and a part
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(NumberedRow("0", 10 * i, 48));
  Read("/base/long.datx", WithRows(rows).Text());
  ASSERT_EQ(form->LastOutcome(), ReadOutcome::kConverted) << form->LastError();
  auto linesOf = [](std::string text) {
    if (text.rfind(kUtf8Bom, 0) == 0) text.erase(0, kUtf8Bom.size());
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  };
  auto values = [](const std::string& line) {
    std::vector<long> v;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) v.push_back(std::stol(field));
    return v;
  };
  const std::vector<std::string> data = linesOf(fs.files["/base/data.csv"]);
  ASSERT_EQ(data.size(), static_cast<size_t>(count));
  EXPECT_EQ(linesOf(fs.files["/base/tmlst.csv"]).size(), static_cast<size_t>(count));
  const std::vector<long> first = values(data[0]);
  for (int i = 0; i < count; ++i) {
    std::vector<long> want = first;
    for (long& v : want) v += 10 * i;
    ASSERT_EQ(values(data[static_cast<size_t>(i)]), want) << "line " << i + 1;
  }
}

// A file system whose one recording is a real file that another program shortens as
// soon as the first block has been read from it.
class ShorteningFileSystem : public FakeFileSystem {
 public:
  std::string shortened;  // the path the form opens
  std::string realFile;   // the file on disk behind it
  std::unique_ptr<InputFile> OpenRead(const std::string& path) override {
    if (path != shortened) return FakeFileSystem::OpenRead(path);
    struct Shortened : InputFile {
      std::unique_ptr<InputFile> real;
      std::string file;
      int reads = 0;
      size_t Read(char* into, size_t size) override {
        const size_t n = real->Read(into, size);
        if (++reads == 1 && !ordwell::testing::Truncate(file, 100)) throw FileError("cannot shorten " + file);
        return n;
      }
    };
    auto in = std::make_unique<Shortened>();
    in->real = RealFileSystem().OpenRead(realFile);
    in->file = realFile;
    return in;
  }
};

TEST(ShortenedWhileRead, ThatFileIsNotConvertedAndTheBatchGoesOn) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kFakePosixMachine);
  TempDir dir;
  std::vector<std::string> rows;
  // Well over one block of the reader.
  for (int i = 0; i < 12000; ++i) rows.push_back(NumberedRow("0", i, 48));
  const std::string text = WithRows(rows).Text();
  ASSERT_GT(text.size(), size_t{2} << 20);
  WriteBytes(dir / "a.datx", text);

  ShorteningFileSystem fs;
  fs.shortened = "/data/a.datx";
  fs.realFile = dir / "a.datx";
  fs.files["/data/a.datx"] = "";
  fs.files["/data/b.datx"] = SmallRecording().Text();
  fs.files["/base/Brenlow"] = "converter";
  fs.executables.insert("/base/Brenlow");
  FakeClock clock;
  FakeLauncher launcher{clock};
  launcher.behaviour = [&](uint32_t) -> std::optional<int> {
    fs.files[kOutput] = "SNIRF";
    return 0;
  };
  std::ostringstream out, err;
  ConvertOptions options;
  options.files = {"/data/a.datx", "/data/b.datx"};
  EXPECT_EQ(RunConvert(options, ConversionServices{fs, launcher, clock, Charset::Ascii(), ".", ""}, out, err),
            kExitSomeFailed);
  EXPECT_EQ(err.str(), "ordwell: no standard position library found (looked in \"/base/STD_POS3D\"); SNIRF files get "
                       "2D positions only\n"
                       "ordwell: /data/a.datx: Cannot read file \"" + fs.realFile +
                           "\": it became shorter while it was read (" +
                           std::to_string(size_t{1} << 20) + " of " + std::to_string(text.size()) + " bytes)\n");
  EXPECT_EQ(out.str(), "/base/temp/b.snirf\n");
  EXPECT_EQ(launcher.started.size(), 1u);
  for (const auto& [path, bytes] : fs.files) EXPECT_EQ(path.find(".staged"), std::string::npos) << path;
}

}  // namespace
}  // namespace ordwell::testing
