#pragma once
// The in-memory model of one SNIRF file, filled by a conversion and serialised into
// the intermediate file set. The data matrix and the times are not held here: they
// go into data.csv and tmlst.csv row by row as the recording is read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "probe/layouts_2d.h"

namespace ordwell {

struct MDT {
  std::string SubjectID;
  std::string MeasurementDate;
  std::string MeasurementTime;
  std::string LengthUnit;
  std::string TimeUnit;
  std::string FrequencyUnit;
};

struct ML {
  int32_t sourceIndex = 0;
  int32_t detectorIndex = 0;
  int32_t wavelengthIndex = 0;
  double wavelengthActual = 0.0;
  double wavelengthEmissionActual = 0.0;
  int32_t dataType = 0;
  std::string dataUnit;
  std::string dataTypeLabel;
  int32_t dataTypeIndex = 0;
  double sourcePower = 0.0;
  double detectorGain = 0.0;
  int32_t moduleIndex = 0;
  int32_t sourceModuleIndex = 0;
  int32_t detectorModuleIndex = 0;
};

struct DATA {
  size_t timePoints = 0;
  std::vector<ML> mesList_i;
};

struct PRB {
  std::array<double, 2> wavelengths{};
  std::vector<Point2D> sourcePos2D;
  std::vector<Point2D> detectorPos2D;
};

struct NIRS {
  MDT metaDataTags;
  DATA data;
  PRB probe;
};

struct SNIRF {
  std::string formatVersion;
  NIRS nirs;
};

// The two wavelengths in nm: wavelengthIndex 1 is 840 nm, 2 is 770 nm.
inline constexpr std::array<double, 2> kWavelengths = {840.0, 770.0};

}  // namespace ordwell
