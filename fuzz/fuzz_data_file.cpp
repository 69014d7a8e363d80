// Hostile recordings through the conversion core, all in memory: decoding, lines,
// header, sensor type, channel list, sample rows with their marks, the record and the
// intermediate set written into a fake file system. The first byte picks the kind
// (bit 0), the ANSI set (bits 1..3), a standard library (bit 6) and the user's own 3x4
// position files (bit 7); the rest holds one or two recordings (separated by 0x1E),
// converted one after the other into the same base folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/conversion.h"
#include "fuzz_input.h"
#include "intermediate/intermediate_set.h"
#include "support/fake_file_system.h"
#include "support/fake_process.h"
#include "synthetic_library.h"

namespace ordwell::fuzz {
namespace {

const char* const kSetMembers[] = {kDataCsv,        kTimeCsv,          kMeasurementListCsv, kMetadataCsv,
                                   kSourcePos2DCsv, kDetectorPos2DCsv, kStimCsv};
const char* const kMembers3D[] = {kLandmarkPos3DCsv, kSourcePos3DCsv, kDetectorPos3DCsv};

constexpr const char* kOrigin = "/base/USR_POS3D/s_mni_origin_1.csv";
constexpr const char* kOthers = "/base/USR_POS3D/s_mni_others_3x4_1.csv";

void UserFiles(testing::FakeFileSystem& fs) {
  fs.CreateDirectories("/base/USR_POS3D");
  fs.files[kOrigin] = testing::OriginFileText();
  fs.files[kOthers] = testing::SyntheticOthersFile(2);
  fs.files["/base/USR_POS3D/AR_AL.txt"] = "150.0\r\n";
}

size_t LineEnds(const std::string& text) {
  size_t count = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

// What the fake file system holds of the set, by name.
std::string Member(testing::FakeFileSystem& fs, const char* name) {
  auto it = fs.files.find(JoinPath("/base", name));
  return it == fs.files.end() ? std::string("<missing>") : it->second;
}

void CheckOutcome(const ConversionResult& result, testing::FakeFileSystem& fs, const std::string& path,
                  const std::string& setBefore) {
  const std::string setNow = Member(fs, kDataCsv) + Member(fs, kTimeCsv) + Member(fs, kStimCsv);
  // Members are written under hidden names and renamed into place: none may stay.
  for (const auto& [file, bytes] : fs.files)
    Require(FileNameOf(file).rfind('.', 0) != 0, "a hidden file stays behind: " + file);
  switch (result.outcome) {
    case ConversionOutcome::kTooShort:
    case ConversionOutcome::kSensorTypeError:
      Require(setNow == setBefore, "a refused recording changed the set");
      break;
    case ConversionOutcome::kFailed:
      // Every error of a recording says where it is.
      Require(result.error.rfind(path + ":", 0) == 0, "the error does not name the file: " + result.error);
      Require(setNow == setBefore, "a failed recording changed the set");
      break;
    case ConversionOutcome::kConverted: {
      for (const char* name : kSetMembers) Require(Member(fs, name) != "<missing>", std::string(name) + " missing");
      const std::string data = Member(fs, kDataCsv), times = Member(fs, kTimeCsv);
      Require(LineEnds(data) == LineEnds(times), "data.csv and tmlst.csv differ in rows");
      Require(LineEnds(Member(fs, kMeasurementListCsv)) % 28 == 0, "meslst.csv is not whole channels");
      Require(LineEnds(Member(fs, kStimCsv)) >= 1, "stim.csv has no row");
      Require(result.snirfPath == SnirfCopyPath("/base", path), "wrong result path");
      int present3D = 0;
      for (const char* name : kMembers3D) present3D += Member(fs, name) != "<missing>" ? 1 : 0;
      Require(present3D == 0 || present3D == 3, "the 3D members do not come together");
      break;
    }
    default:
      Violated("unexpected outcome " + std::to_string(static_cast<int>(result.outcome)));
  }
}

}  // namespace
}  // namespace ordwell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordwell;
  using namespace ordwell::fuzz;
  if (size == 0) return 0;
  const bool dat = (data[0] & 1) != 0;
  const Charset ansi(kCharsets[((data[0] >> 1) & 7) % kCharsetCount]);

  testing::FakeFileSystem fs;
  testing::FakeClock clock;
  testing::FakeLauncher launcher(clock);
  fs.files["/base/Brenlow"] = "converter";
  fs.executables.insert("/base/Brenlow");
  launcher.behaviour = [&fs](uint32_t) -> std::optional<int> {
    fs.files["/base/tavik_data_3d.snirf"] = "SNIRF";
    return 0;
  };
  if (data[0] & 0x40) testing::WriteSyntheticLibrary(fs, "/base/STD_POS3D");
  const bool userMode = (data[0] & 0x80) != 0;
  if (userMode) UserFiles(fs);
  const ConversionServices services{fs, launcher, clock, ansi, ".", ""};
  const StartUp start = StartConversions(services);
  ConversionRequest request;
  request.baseFolder = start.baseFolder;
  request.standard = &start.library;
  request.converterWait = ConverterWaitMode::kWaitForExit;
  if (userMode) request.user = UserPositionFiles{kOrigin, kOthers, SensorTypeOfOthersFile(fs, kOthers), false};
  request.dataFile = std::string("/base/in") + (dat ? ".dat" : ".datx");
  ConversionObserver quiet;
  for (const std::string& recording : SplitFiles(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 2)) {
    fs.files[request.dataFile] = recording;
    const std::string setBefore = Member(fs, kDataCsv) + Member(fs, kTimeCsv) + Member(fs, kStimCsv);
    CheckOutcome(Convert(request, services, quiet), fs, request.dataFile, setBefore);
  }
  return 0;
}
