// SNIRF files of any structure for both readers of SNIRF files (the picture's and the
// BIDS sidecars') and the picture's plan: the input describes a file (see
// snirf_builder.h), which is written with HDF5 into a scratch folder and read by each.
// A reader either gives a summary that holds together (and a picture can be planned
// from) or refuses with a message naming the file.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>

#include "bids/snirf_summary.h"
#include "fuzz_input.h"
#include "look/make_plan.h"
#include "look/snirf_reader.h"
#include "util/errors.h"
#include "snirf_builder.h"

namespace ordwell::fuzz {
namespace {

constexpr size_t kColumns = 64;

const std::string& ScratchFile() {
  static const std::string path = [] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return std::string(base) + "/ordwell-fuzz-snirf-" + std::to_string(::getpid()) + ".snirf";
  }();
  return path;
}

void CheckRefusal(const ToolError& e) {
  Require(std::string(e.what()).rfind(ScratchFile() + ": ", 0) == 0, std::string("the error names no file: ") + e.what());
}

void CheckPicture(const look::SnirfSummary& s) {
  Require(!s.recordings.empty(), "a file without recordings was read");
  for (const look::RecordingSummary& r : s.recordings) {
    Require(!r.traces.empty() || r.channels.empty(), "channels without traces");
    for (const look::TraceSummary& t : r.traces) {
      Require(t.low.size() == kColumns && t.high.size() == kColumns, "an envelope of the wrong width");
      Require(t.kind < r.kinds.size(), "a trace of no kind");
    }
    for (const look::ChannelSummary& c : r.channels)
      for (size_t t : c.traces) Require(t < r.traces.size(), "a channel names a trace there is not");
    look::MakePlan(r, "fuzz.snirf");  // whatever the file held, its picture can be planned
  }
}

}  // namespace
}  // namespace ordwell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordwell;
  using namespace ordwell::fuzz;
  BuildSnirf(std::string_view(reinterpret_cast<const char*>(data), size), ScratchFile());
  try {
    CheckPicture(look::ReadSnirfSummary(ScratchFile(), kColumns));
  } catch (const ToolError& e) {
    CheckRefusal(e);
  }
  try {
    const bids::SnirfSummary s = bids::ReadSnirfSummary(ScratchFile());
    Require(s.sourcePos3D.empty() == s.detectorPos3D.empty(), "3D positions for one kind of optode");
    for (const bids::SnirfChannel& c : s.channels)
      Require(c.source >= 1 && static_cast<size_t>(c.source) <= s.sourceCount, "a channel's source beyond the probe");
  } catch (const ToolError& e) {
    CheckRefusal(e);
  }
  return 0;
}
