#pragma once
// What a BIDS recording needs of a SNIRF file, as the file holds it.
#include <array>
#include <string>
#include <vector>

namespace ordwell::bids {

using Point3 = std::array<double, 3>;

struct SnirfChannel {
  int source = 0;
  int detector = 0;
  int wavelengthIndex = 0;  // from 1
  int dataType = 0;
  std::string dataUnit;  // empty when the file names none
};

struct SnirfEvent {
  std::string name;  // the stim group's name
  double onset = 0, duration = 0, value = 0;
};

struct SnirfSummary {
  std::string path;
  // Sample times in seconds: the first, the last, and how many there are.
  size_t sampleCount = 0;
  double firstTime = 0, lastTime = 0;
  std::vector<SnirfChannel> channels;  // measurementList1, 2, ... in order
  std::vector<double> wavelengths;
  size_t sourceCount = 0, detectorCount = 0;
  std::vector<Point3> sourcePos3D, detectorPos3D;  // empty: only the 2D layout
  std::vector<Point3> sourcePos2D, detectorPos2D;  // z = 0; empty when the file has no layout
  std::vector<std::string> landmarkLabels;
  std::vector<Point3> landmarkPos3D;
  std::vector<SnirfEvent> events;  // every stim group, in order of onset
  std::string subjectId, measurementDate, measurementTime, lengthUnit;

  bool Has3D() const { return !sourcePos3D.empty(); }
};

// Reads /nirs of a SNIRF file (HDF5). Throws ToolError naming the file when it
// cannot be read or its parts disagree (an index beyond the probe, say).
SnirfSummary ReadSnirfSummary(const std::string& path);

// Checks that the channels' indices fall inside the probe and the wavelengths;
// throws ToolError naming the file.
void CheckConsistent(const SnirfSummary& s);

}  // namespace ordwell::bids
