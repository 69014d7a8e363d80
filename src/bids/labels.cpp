#include "bids/labels.h"

#include <charconv>

#include "util/usage_error.h"
#include "platform/file_system.h"

namespace ordwell::bids {

std::string CheckedLabel(const std::string& option, const std::string& label) {
  if (!IsLabel(label))
    throw UsageError("--" + option + " \"" + label +
                     "\" is not a BIDS label: only letters and digits (a-z, A-Z, 0-9) are allowed");
  return label;
}

int CheckedRunNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || value < 0)
    throw UsageError("--run \"" + text + "\" is not a run number: a non-negative integer");
  return value;
}

namespace {

// ASCII only: BIDS file names allow no other letters.
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool IsLabel(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

std::optional<std::string> LabelFromFileName(std::string_view path) {
  std::string name = FileNameOf(path);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string label;
  for (char c : name)
    if (IsLetterOrDigit(c)) label += c;
  if (label.empty()) return std::nullopt;
  return label;
}

}  // namespace ordwell::bids
