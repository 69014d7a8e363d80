#include "bids/labels.h"

#include "platform/file_system.h"

namespace ordwell::bids {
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
