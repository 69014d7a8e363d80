#pragma once
// The units a SNIRF file may state for its times and lengths, and what they are in
// seconds and millimetres: one table for every reader.
#include <optional>
#include <string>

namespace ordwell::snirf_read {

// Seconds per TimeUnit ("s", "ms", "us", "µs", "min"); nothing for another unit.
std::optional<double> SecondsPer(const std::string& timeUnit);
// Millimetres per LengthUnit ("mm", "cm", "m", "um", "µm"); nothing for another unit.
std::optional<double> MillimetresPer(const std::string& lengthUnit);

// The units SecondsPer knows, for messages: "s, ms, us, µs or min".
std::string KnownTimeUnits();

}  // namespace ordwell::snirf_read
