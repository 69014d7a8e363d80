#pragma once
// The pieces of a /nirs group as the reader takes them apart; each throws a message
// that says what is missing, under which path in the file.
#include <string>
#include <vector>

#include "look/recording_summary.h"
#include "snirf_read/snirf_file.h"

namespace ordwell::look {

// Millimetres per LengthUnit; notes an unknown or missing unit and assumes mm.
double MillimetresOrNote(const std::string* lengthUnit, std::vector<std::string>& notes);

// The probe's positions in millimetres and its nominal wavelengths.
void ReadProbe(const snirf_read::Group& nirs, double millimetres, ProbeSummary& probe, std::vector<double>& wavelengths);

// Every stim group; a picture shows at most kMaxEvents events (the rest are noted).
inline constexpr size_t kMaxEvents = 100000;
std::vector<StimGroup> ReadStims(const snirf_read::Group& nirs, std::vector<std::string>& notes);

// Every data block: channels, kinds, traces with their envelopes, time span and rate.
void ReadDataBlocks(const snirf_read::Group& nirs, double secondsPerUnit, const std::vector<double>& wavelengths,
                    RecordingSummary& recording);

}  // namespace ordwell::look
