#include "bids/sidecars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "util/errors.h"
#include "util/number_text.h"

namespace ordwell::bids {
namespace {

using nlohmann::ordered_json;

// The SNIRF data type of continuous-wave amplitudes and the BIDS channel type for it.
constexpr int kCwAmplitude = 1;

std::string JsonText(const ordered_json& j) { return j.dump(2) + "\n"; }

// The value the tables show, as a JSON number (without a trailing ...0000001).
double Rounded(double value) { return std::strtod(NumberText(value).c_str(), nullptr); }

// BIDS states coordinates only in m, mm or cm.
std::string CoordinateUnits(const SnirfSummary& s) {
  if (s.lengthUnit == "m" || s.lengthUnit == "mm" || s.lengthUnit == "cm") return s.lengthUnit;
  throw ToolError(Located(s.path, "/nirs/metaDataTags/LengthUnit \"" + s.lengthUnit +
                                          "\" is not a unit BIDS coordinates may have (m, mm or cm)"));
}

// A tab or line end inside a value (a stimulus name, say) would break the table.
std::string Row(const std::vector<std::string>& fields) {
  std::string line;
  bool first = true;
  for (std::string f : fields) {
    for (char& c : f)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    line += (first ? "" : "\t") + f;
    first = false;
  }
  return line + "\n";
}

std::string PositionsText(const SnirfSummary& s, const PositionSource& source) {
  const double arAl = ArAlDistance(s);
  std::string from = source.ownFiles ? "from the subject's own position files (" + source.origin + ", " +
                                           source.others + ")"
                                     : "from Ordwell's standard position library (STD_POS3D)";
  std::string scaled = arAl > 0 ? ", scaled to " + std::string(source.ownFiles ? "the subject's measured" : "the reference") +
                                      " AR-AL distance of " + NumberText(std::round(arAl * 1000) / 1000) + " " +
                                      s.lengthUnit + " (the distance between the preauricular landmarks L3 and L4)"
                                : ", scaled to an AR-AL distance that the file does not record";
  return "MNI-space coordinates " + from + scaled + ". They are not registered to any named template.";
}

}  // namespace

std::string NumberText(double value) {
  std::string text;
  AppendGeneral(text, value);
  return text;
}

std::string SourceName(int n) { return "S" + std::to_string(n); }
std::string DetectorName(int n) { return "D" + std::to_string(n); }

std::string ChannelName(const SnirfSummary& s, const SnirfChannel& c) {
  return SourceName(c.source) + "_" + DetectorName(c.detector) + " " +
         NumberText(s.wavelengths.at(static_cast<size_t>(c.wavelengthIndex - 1)));
}

double SamplingFrequency(const SnirfSummary& s) {
  if (s.sampleCount < 2 || s.lastTime <= s.firstTime) return 0;
  return static_cast<double>(s.sampleCount - 1) / (s.lastTime - s.firstTime);
}

double RecordingDuration(const SnirfSummary& s) { return s.sampleCount < 2 ? 0 : s.lastTime - s.firstTime; }

double ArAlDistance(const SnirfSummary& s) {
  if (s.landmarkPos3D.size() < 4) return 0;
  // The preauricular pair is the third and fourth landmark, unnamed or named by side.
  if (!s.landmarkLabels.empty()) {
    const std::string& a = s.landmarkLabels[2];
    const std::string& b = s.landmarkLabels[3];
    const bool unnamed = a == "L3" && b == "L4";
    auto pair = [&](const char* x, const char* y) { return (a == x && b == y) || (a == y && b == x); };
    if (!unnamed && !pair("LPA", "RPA") && !pair("AR", "AL")) return 0;
  }
  return std::fabs(s.landmarkPos3D[2][0]) + std::fabs(s.landmarkPos3D[3][0]);
}

std::vector<bool> ShortChannels(const SnirfSummary& s) {
  struct Unit {
    const char* name;
    double millimetres;
  };
  constexpr Unit kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}};
  double toMillimetres = 0;
  for (const Unit& u : kUnits)
    if (s.lengthUnit == u.name) toMillimetres = u.millimetres;
  const bool in3D = s.Has3D();
  const std::vector<Point3>& sources = in3D ? s.sourcePos3D : s.sourcePos2D;
  const std::vector<Point3>& detectors = in3D ? s.detectorPos3D : s.detectorPos2D;
  if (toMillimetres == 0 || sources.empty() || detectors.empty()) return {};
  std::vector<bool> result;
  for (const SnirfChannel& c : s.channels) {
    const Point3& a = sources.at(static_cast<size_t>(c.source - 1));
    const Point3& b = detectors.at(static_cast<size_t>(c.detector - 1));
    const double distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) * toMillimetres;
    result.push_back(distance < kShortChannelMillimetres);
  }
  return result;
}

std::string NirsJson(const SnirfSummary& s, const std::string& task, const std::string& sensorType) {
  ordered_json j;
  j["TaskName"] = task;
  const double rate = SamplingFrequency(s);
  if (rate > 0) j["SamplingFrequency"] = Rounded(rate);
  else j["SamplingFrequency"] = "n/a";
  j["NIRSChannelCount"] = s.channels.size();
  j["NIRSSourceOptodeCount"] = s.sourceCount;
  j["NIRSDetectorOptodeCount"] = s.detectorCount;
  j["RecordingDuration"] = Rounded(RecordingDuration(s));
  j["Manufacturer"] = "Tavik";
  if (!sensorType.empty()) j["CapManufacturersModelName"] = sensorType;
  // A count of 0 is refused by one of the validators; no count says the same.
  const std::vector<bool> shortChannels = ShortChannels(s);
  const auto shortCount = std::count(shortChannels.begin(), shortChannels.end(), true);
  if (shortCount > 0) j["ShortChannelCount"] = shortCount;
  return JsonText(j);
}

std::string ChannelsTsv(const SnirfSummary& s) {
  const std::vector<bool> shortChannels = ShortChannels(s);
  std::vector<std::string> header = {"name", "type", "source", "detector", "wavelength_nominal", "units"};
  if (!shortChannels.empty()) header.push_back("short_channel");
  std::string text = Row(header);
  for (size_t i = 0; i < s.channels.size(); ++i) {
    const SnirfChannel& c = s.channels[i];
    std::vector<std::string> row = {ChannelName(s, c), c.dataType == kCwAmplitude ? "NIRSCWAMPLITUDE" : "MISC",
                                    SourceName(c.source), DetectorName(c.detector),
                                    NumberText(s.wavelengths.at(static_cast<size_t>(c.wavelengthIndex - 1))),
                                    c.dataUnit.empty() ? "n/a" : c.dataUnit};
    if (!shortChannels.empty()) row.push_back(shortChannels[i] ? "true" : "false");
    text += Row(row);
  }
  return text;
}

std::string EventsTsv(const SnirfSummary& s) {
  std::string text = Row({"onset", "duration", "trial_type", "value"});
  for (const SnirfEvent& e : s.events)
    text += Row({NumberText(e.onset), NumberText(e.duration), e.name.empty() ? "n/a" : e.name, NumberText(e.value)});
  return text;
}

std::string EventsJson() {
  ordered_json j;
  j["trial_type"]["Description"] = "The name of the SNIRF stimulus group the event belongs to.";
  j["value"]["Description"] = "The amplitude the SNIRF stimulus group gives the event.";
  return JsonText(j);
}

std::string OptodesTsv(const SnirfSummary& s) {
  std::string text = Row({"name", "type", "x", "y", "z"});
  auto rows = [&](const std::vector<Point3>& points, const char* type, std::string (*name)(int)) {
    for (size_t i = 0; i < points.size(); ++i)
      text += Row({name(static_cast<int>(i + 1)), type, NumberText(points[i][0]), NumberText(points[i][1]),
                   NumberText(points[i][2])});
  };
  rows(s.sourcePos3D, "source", SourceName);
  rows(s.detectorPos3D, "detector", DetectorName);
  return text;
}

std::string CoordsystemJson(const SnirfSummary& s, const PositionSource& source) {
  const std::string units = CoordinateUnits(s);
  const std::string description = PositionsText(s, source);
  ordered_json j;
  j["NIRSCoordinateSystem"] = "Other";
  j["NIRSCoordinateUnits"] = units;
  j["NIRSCoordinateSystemDescription"] = description;
  j["NIRSCoordinateProcessingDescription"] =
      "Every coordinate of the position files multiplied by one factor: the AR-AL distance divided by the sum of "
      "|x| of the landmarks L3 and L4 in those files. No registration to a head model.";
  if (!s.landmarkPos3D.empty()) {
    ordered_json landmarks = ordered_json::object();
    for (size_t i = 0; i < s.landmarkPos3D.size(); ++i) {
      const std::string name = i < s.landmarkLabels.size() ? s.landmarkLabels[i] : "L" + std::to_string(i + 1);
      landmarks[name] = {s.landmarkPos3D[i][0], s.landmarkPos3D[i][1], s.landmarkPos3D[i][2]};
    }
    j["AnatomicalLandmarkCoordinates"] = landmarks;
    j["AnatomicalLandmarkCoordinateSystem"] = "Other";
    j["AnatomicalLandmarkCoordinateUnits"] = units;
    j["AnatomicalLandmarkCoordinateSystemDescription"] = "The head landmarks of the same positions: " + description;
  }
  return JsonText(j);
}

std::string DatasetDescriptionJson(const std::string& name, const std::string& version, const std::string& given) {
  ordered_json j;
  j["Name"] = name;
  j["BIDSVersion"] = "1.9.0";
  j["DatasetType"] = "raw";
  j["GeneratedBy"] = ordered_json::array({{{"Name", "Ordwell"}, {"Version", version}}});
  if (!given.empty()) {
    const ordered_json user = ordered_json::parse(given);
    for (const auto& [key, value] : user.items()) j[key] = value;
  }
  return JsonText(j);
}

std::string ParticipantsJson() {
  ordered_json j;
  j["participant_id"]["Description"] = "The participant's label: sub- and the subject label of the recordings.";
  return JsonText(j);
}

std::string ReadmeText(const std::string& version) {
  return "This BIDS dataset holds fNIRS recordings of a Tavik device, converted by Ordwell " + version +
         " into SNIRF files (one per run) with their sidecar files: channels, optodes and their\n"
         "coordinate system, events and the scans of each subject. Every value in the sidecars is\n"
         "taken from the SNIRF file it describes.\n"
         "\n"
         "Describe the study here: its aim, the participants, the tasks and how the recordings\n"
         "were made. Ordwell writes this file only when the dataset has none, and never changes it.\n"
         "\n"
         "The dataset's name, its authors, licence and funding belong in dataset_description.json\n"
         "(\"Name\", \"Authors\", \"License\", \"Funding\"): fill them in there, or give them when the\n"
         "dataset is made with ordwell bids --description FILE.json.\n";
}

}  // namespace ordwell::bids
