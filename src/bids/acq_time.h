#pragma once
// scans.tsv's acq_time from the SNIRF's measurement date and time.
#include <string>
#include <string_view>

namespace ordwell::bids {

// "YYYY-MM-DDThh:mm:ss" (with the seconds' fraction when the time has one) when the
// date is a real calendar date and the time a real time of day; otherwise "n/a".
std::string AcquisitionTime(std::string_view date, std::string_view time);

}  // namespace ordwell::bids
