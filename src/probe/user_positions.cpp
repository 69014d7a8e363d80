#include <cmath>

#include "util/errors.h"
#include "text/text_file.h"
#include "probe/position_files.h"
#include "probe/positions_3d.h"
#include "probe/sensor_types.h"

namespace ordwell {
namespace {

constexpr const char* kNoPositions = "; the user files give no 3D positions";

// A head is some centimetres across: zero would put every optode at the origin and a
// negative distance would mirror the head.
void CheckArAlDistance(double distance, const std::string& text, const std::string& path) {
  if (distance > 0.0 && std::isfinite(distance)) return;
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  const std::string value = first == std::string::npos ? text : text.substr(first, last - first + 1);
  throw ConversionError(Located(path, 1, "the AR-AL distance must be a positive number of millimetres, not \"" +
                                             Shortened(value) + "\""));
}

}  // namespace

int UserPositions::uSetPOS3D(const PositionFileContext& ctx, int typ, const std::string& orgf,
                             const std::string& otrf) {
  NoRowsReason.clear();
  if (typ < 1 || typ > kSensorTypeCount) {
    NoRowsReason = "sensor type " + std::to_string(typ) + " has no positions";
    return 0;
  }
  auto nothing = [&](const std::string& path, const std::string& why) {
    NoRowsReason = Located(path, why + kNoPositions);
    return 0;
  };
  // The subject's measured head size lies beside the origin file.
  std::string arAlPath = JoinPath(FolderOf(orgf), "AR_AL.txt");
  TextLines arAl = ReadTextFile(ctx.fs, arAlPath, ctx.ansi);
  if (arAl.empty()) return nothing(arAlPath, "the file is empty, so there is no AR-AL distance");
  UserArAlDistance = ParseNumberOnLine(arAl[0], ctx.decimalSeparator, arAlPath, 1);
  CheckArAlDistance(UserArAlDistance, std::string(arAl[0]), arAlPath);

  TextLines origin = ReadTextFile(ctx.fs, orgf, ctx.ansi);
  if (origin.empty()) return nothing(orgf, "the file is empty, so there are no head landmarks");
  ReadOriginLandmarks(origin, orgf, ctx.decimalSeparator, UserArAlDistance, UserScale, UserLandmarkList,
                      &UserLandmarkNames);

  TextLines others = ReadTextFile(ctx.fs, otrf, ctx.ansi);
  if (others.empty()) return nothing(otrf, "the file is empty, so there are no sources and detectors");
  OthersEntries found = ReadOthersEntries(others);
  if (found.sources.empty()) return nothing(otrf, "no source line (one with \"LD\" and an entry)");
  if (found.detectors.empty()) return nothing(otrf, "no detector line (one with \"PD\" and an entry)");
  auto t = static_cast<size_t>(typ);
  bool made = SetOptodeRows(found, otrf, ctx.decimalSeparator, UserScale, UserSourceLists[t], UserDetectorLists[t]);
  return made ? 1 : 0;
}

}  // namespace ordwell
