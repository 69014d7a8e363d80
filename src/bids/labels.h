#pragma once
// BIDS labels (sub, ses, task, acq): letters and digits only.
#include <optional>
#include <string>
#include <string_view>

namespace ordwell::bids {

bool IsLabel(std::string_view text);

// The label given for `option` ("task", "sub", ...), checked; throws UsageError with
// the text the user sees when it is no label.
std::string CheckedLabel(const std::string& option, const std::string& label);

// A run number: a non-negative integer; throws UsageError otherwise.
int CheckedRunNumber(const std::string& text);

// The subject label a data file's name gives: its name without folder and extension,
// keeping only letters and digits ("P 07-a.datx" -> "P07a"). Nothing when none is left.
std::optional<std::string> LabelFromFileName(std::string_view path);

}  // namespace ordwell::bids
