#pragma once
// The text of every BIDS file of a recording and of the dataset, made from the SNIRF
// file's summary alone, so that every value agrees with the SNIRF.
#include <string>
#include <vector>

#include "bids/snirf_summary.h"

namespace ordwell::bids {

// Where the 3D positions of a conversion came from.
struct PositionSource {
  bool ownFiles = false;      // --user: the subject's own origin and others files
  std::string origin, others;  // their file names when ownFiles
};

// A number as the tables write it: at most 15 significant digits.
std::string NumberText(double value);
// As MNE-Python names them: "S1_D2 840", "S1", "D2".
std::string ChannelName(const SnirfSummary& s, const SnirfChannel& c);
std::string SourceName(int n);
std::string DetectorName(int n);

// Sample rate (Hz) and duration (s) from the time vector; 0 with fewer than two samples.
double SamplingFrequency(const SnirfSummary& s);
double RecordingDuration(const SnirfSummary& s);
// |x| of landmarks L3 and L4 (the preauricular points) summed: the AR-AL distance the
// positions were scaled to. 0 when the SNIRF has no such landmarks.
double ArAlDistance(const SnirfSummary& s);

// A channel whose source and detector lie closer than this sees the scalp rather than
// the brain: a short-separation channel. Regular channels are some 30 mm apart, short
// ones under a centimetre.
inline constexpr double kShortChannelMillimetres = 10.0;
// One flag a channel, from the 3D positions when the file has them, else the 2D
// layout; empty when neither or the length unit is unknown.
std::vector<bool> ShortChannels(const SnirfSummary& s);

std::string NirsJson(const SnirfSummary& s, const std::string& task, const std::string& sensorType);
std::string ChannelsTsv(const SnirfSummary& s);
std::string EventsTsv(const SnirfSummary& s);
std::string EventsJson();
// Only for a recording with 3D positions.
std::string OptodesTsv(const SnirfSummary& s);
std::string CoordsystemJson(const SnirfSummary& s, const PositionSource& source);

// `given`: a JSON object of the user's keys (Name, Authors, License ...), which
// replace ours of the same name; empty when the user gave none.
std::string DatasetDescriptionJson(const std::string& name, const std::string& version,
                                   const std::string& given = "");
std::string ParticipantsJson();
std::string ReadmeText(const std::string& version);

}  // namespace ordwell::bids
