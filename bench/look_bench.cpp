// look_bench FILE.snirf [REPEAT]: the time of each step of `ordwell look` on one file,
// best of REPEAT runs: reading (one pass over the data in blocks of rows), the plan,
// drawing and writing the PNG, and all three together.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "look/make_plan.h"
#include "look/render.h"
#include "look/snirf_reader.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ordwell::look;
  if (argc < 2) {
    std::fprintf(stderr, "usage: look_bench FILE.snirf [REPEAT]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int repeat = argc > 2 ? std::max(1, std::stoi(argv[2])) : 5;
  const std::string picture = (std::filesystem::temp_directory_path() / "look_bench.png").string();
  double best[4] = {1e300, 1e300, 1e300, 1e300};
  size_t rows = 0, columns = 0, channels = 0;
  for (int i = 0; i < repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const SnirfSummary summary = ReadSnirfSummary(path, SignalColumns(kPictureLayout));
    const double read = Since(start);
    const auto planned = std::chrono::steady_clock::now();
    const Plan plan = MakePlan(summary.recordings.at(0), std::filesystem::path(path).filename().string());
    const double planning = Since(planned);
    const auto drawn = std::chrono::steady_clock::now();
    RenderPlan(plan, picture, PictureFormat::kPng);
    const double drawing = Since(drawn);
    const double all = Since(start);
    const double times[4] = {read, planning, drawing, all};
    for (int k = 0; k < 4; ++k) best[k] = std::min(best[k], times[k]);
    const RecordingSummary& r = summary.recordings[0];
    rows = r.samples, columns = r.traces.size(), channels = r.channels.size();
  }
  std::filesystem::remove(picture);
  std::printf("%s: %zu rows x %zu columns (%zu channels), best of %d\n", path.c_str(), rows, columns, channels, repeat);
  std::printf("  read %.0f ms   plan %.0f ms   draw+PNG %.0f ms   total %.0f ms\n", best[0], best[1], best[2], best[3]);
  return 0;
}
