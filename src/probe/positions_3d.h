#pragma once
// Three-dimensional probe positions: the standard library read once at start-up and
// the user's own origin and others files, both scaled by an AR-AL distance.
#include <array>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "platform/file_system.h"
#include "probe/landmark_names.h"

namespace ordwell {

// How position files are read: through the file system, decoded with the ANSI set,
// numbers with the regional separator (and ".").
struct PositionFileContext {
  FileSystem& fs;
  const Charset& ansi;
  std::string decimalSeparator;
};

using RowList = std::vector<std::string>;

class StdPositionLibrary {
 public:
  std::array<int, 17> StdPosAvailable{};  // [0] origin, [t] others of type t
  double StdArAlDistance = 150.0;
  double StdScale = 0.0;
  RowList StdLandmarkList;
  LandmarkNames StdLandmarkNames;  // of the origin file, with what it says against itself
  std::array<RowList, 17> StdSourceLists;    // [t] for type t (1..16)
  std::array<RowList, 17> StdDetectorLists;

  // When an error ended the loading: the file it came from, and for each index
  // whether its file was there but lost (the failing one and every later one present).
  std::string StoppedAtFile;
  std::array<bool, 17> LostToStop{};

  // Reads the whole library in `folder` once. An error (bad number, short origin
  // file, zero AR-AL span) ends the loading at that file and is thrown after the
  // flags say what was read; its message names the file and, where there is one,
  // the line.
  void GetStdPOS3D(const PositionFileContext& ctx, const std::string& folder);
  int sSetPOS3D(const PositionFileContext& ctx, int typ, const std::string& fl);

  // True when the library holds rows for `type` (1..16).
  bool Available(int type) const;
  // True when `type` has no rows because the loading stopped before its file was read.
  bool LostToTheStop(int type) const;
};

class UserPositions {
 public:
  double UserArAlDistance = 0.0;
  double UserScale = 0.0;
  RowList UserLandmarkList;
  LandmarkNames UserLandmarkNames;
  std::array<RowList, 17> UserSourceLists;
  std::array<RowList, 17> UserDetectorLists;

  // Why the last call gave 0: "path: reason", naming the file that gave nothing.
  std::string NoRowsReason;

  // Reads AR_AL.txt beside orgf, orgf and otrf; 1 when rows for typ were made.
  // Throws on a missing AR_AL.txt, a bad number, a distance that is not a positive
  // number of millimetres, a short origin file or a zero span.
  int uSetPOS3D(const PositionFileContext& ctx, int typ, const std::string& orgf, const std::string& otrf);
};

}  // namespace ordwell
