#pragma once
// A small SNIRF summary: two sources, two detectors, three channels at two wavelengths,
// 3D positions scaled to an AR-AL distance of 152.5 mm, and two events.
#include "bids/snirf_summary.h"

namespace ordwell::bids::testing {

inline SnirfSummary SmallSummary() {
  SnirfSummary s;
  s.path = "/base/temp/P07.snirf";
  s.sampleCount = 101;
  s.firstTime = 0.0;
  s.lastTime = 8.192;
  s.wavelengths = {840, 770};
  s.channels = {{1, 2, 1, 1, ""}, {1, 2, 2, 1, ""}, {2, 1, 1, 1, ""}};
  s.sourceCount = 2;
  s.detectorCount = 2;
  s.sourcePos3D = {{1.5, -2, 3}, {4, 5, 6.25}};
  s.detectorPos3D = {{-7, 8, 9}, {10, 11, 12}};
  s.landmarkLabels = {"L1", "L2", "L3", "L4", "L5"};
  s.landmarkPos3D = {{0, 80, -40}, {0, -110, -19}, {-76.0095, -18, -46}, {76.4905, -18, -45}, {0.5, -16, 95}};
  s.events = {{"1", 3.2768, 7.3728, 1}, {"2", 15.5648, 7.3728, 1}};
  s.subjectId = "P07";
  s.measurementDate = "2024-03-19";
  s.measurementTime = "14:02:55";
  s.lengthUnit = "mm";
  return s;
}

}  // namespace ordwell::bids::testing
