#include "util/shown_path.h"

#include <algorithm>

#include "util/errors.h"

namespace ordwell {
namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string ShownPath(const std::string& path) {
  if (std::none_of(path.begin(), path.end(), IsControl)) return path;
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (char c : path) {
    switch (c) {
      case '\n': shown += "\\n"; break;
      case '\r': shown += "\\r"; break;
      case '\t': shown += "\\t"; break;
      case '"': shown += "\\\""; break;
      case '\\': shown += "\\\\"; break;
      default:
        if (IsControl(c)) {
          const auto byte = static_cast<unsigned char>(c);
          shown += "\\x";
          shown += kHex[byte >> 4];
          shown += kHex[byte & 0xF];
        } else {
          shown += c;
        }
    }
  }
  return shown + "\"";
}

std::string QuotedPath(const std::string& path) {
  std::string shown = ShownPath(path);
  return shown == path ? "\"" + path + "\"" : shown;
}

std::string WithShownPath(const std::string& message, const std::string& path) {
  const std::string shown = ShownPath(path);
  if (shown == path) return message;
  // A path the message already quotes keeps one pair of quotes.
  return ShownAs(ShownAs(message, "\"" + path + "\"", shown), path, shown);
}

}  // namespace ordwell
