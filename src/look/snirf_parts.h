#pragma once
// The pieces of a /nirs group as the reader takes them apart; each throws a message
// that says what is missing, under which path in the file.
#include <hdf5.h>

#include <string>
#include <vector>

#include "look/recording_summary.h"

namespace ordwell::look {

// Millimetres per LengthUnit; notes an unknown or missing unit and assumes mm.
double MillimetresPer(const std::string* lengthUnit, std::vector<std::string>& notes);

// The probe's positions in millimetres and its nominal wavelengths.
void ReadProbe(hid_t nirs, double millimetres, ProbeSummary& probe, std::vector<double>& wavelengths);

std::vector<StimGroup> ReadStims(hid_t nirs);

// Every data block: channels, kinds, traces with their envelopes, time span and rate.
void ReadDataBlocks(hid_t nirs, const std::string& where, double secondsPerUnit, const std::vector<double>& wavelengths,
                    RecordingSummary& recording);

}  // namespace ordwell::look
