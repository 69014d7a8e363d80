#pragma once
// What a picture needs of one recording (one /nirs group of a SNIRF file): its
// metadata, probe, stimulus intervals and, per signal trace, a minimum-maximum
// envelope over the picture's time columns with a robust range and warnings.
#include <cstddef>
#include <string>
#include <vector>

namespace ordwell::look {

struct Point2 {
  double x = 0;
  double y = 0;
};

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// Positions in millimetres, whatever LengthUnit the file uses; an empty list when
// the file has none of that kind.
struct ProbeSummary {
  std::vector<Point2> sources2D, detectors2D;
  std::vector<Point3> sources3D, detectors3D, landmarks3D;
  size_t sourceCount = 0;  // the positions given or the highest index a channel names
  size_t detectorCount = 0;
  bool Has2D() const { return !sources2D.empty() || !detectors2D.empty(); }
  bool Has3D() const { return !sources3D.empty() || !detectors3D.empty(); }
};

// One column of the data: its per-column envelope and what one pass over it found.
struct TraceSummary {
  size_t kind = 0;                     // index into RecordingSummary::kinds
  std::vector<double> low, high;       // per time column; NaN where no sample falls
  double rangeLow = 0, rangeHigh = 0;  // robust range the trace is scaled to
  double minimum = 0, maximum = 0;
  size_t samples = 0;    // finite values seen
  bool flat = false;     // one value over the whole recording
  bool clipped = false;  // long stretches at its own extreme
};

// A source-detector pair: one row of the signals, with its traces.
struct ChannelSummary {
  int source = 0;
  int detector = 0;
  std::vector<size_t> traces;  // indices into RecordingSummary::traces
  bool flat = false;           // some trace flat: a dead wavelength spoils the channel
  bool clipped = false;        // some trace clipped
  std::string Name() const { return "S" + std::to_string(source) + "-D" + std::to_string(detector); }
};

struct StimSpan {
  double start = 0;     // seconds
  double duration = 0;  // seconds
};

struct StimGroup {
  std::string name;
  std::vector<StimSpan> spans;
};

struct RecordingSummary {
  std::string group;  // "nirs", "nirs1", ...
  std::string subject, date, time;
  double start = 0, end = 0;       // seconds, over every data block
  double samplingRate = 0;         // Hz; 0 when it cannot be told
  size_t samples = 0;              // time points of the longest data block
  size_t columns = 0;              // envelope columns
  std::vector<std::string> kinds;  // "840 nm", "HbO", ...: one colour each
  std::vector<TraceSummary> traces;
  std::vector<ChannelSummary> channels;
  std::vector<StimGroup> stims;
  ProbeSummary probe;
  std::vector<std::string> notes;  // what was left out or assumed

  size_t EventCount() const;
};

struct SnirfSummary {
  std::string path;
  std::vector<RecordingSummary> recordings;  // one per /nirs group, in index order
};

}  // namespace ordwell::look
