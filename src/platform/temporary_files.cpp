#include "platform/temporary_files.h"

#include <charconv>

#include "platform/system_calls.h"

namespace ordwell {
namespace {

constexpr std::string_view kPrefix = ".ordwell-";
constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kRandomDigits = 16;

}  // namespace

uint64_t TemporaryOwner(std::string_view name) {
  if (name.size() < kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return 0;
  std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  size_t dash = middle.find('-');
  if (dash == std::string_view::npos || middle.size() - dash - 1 != kRandomDigits) return 0;
  uint64_t pid = 0;
  auto r = std::from_chars(middle.data(), middle.data() + dash, pid);
  if (r.ec != std::errc() || r.ptr != middle.data() + dash) return 0;
  return pid;
}

bool AbandonedTemporary(std::string_view name) {
  const uint64_t owner = TemporaryOwner(name);
  return owner != 0 && owner != CurrentProcessId() && ProcessIsGone(owner);
}

std::string NewTemporaryName() {
  std::string name(kPrefix);
  name += std::to_string(CurrentProcessId());
  name += '-';
  uint64_t bits = RandomBits();
  for (size_t i = 0; i < kRandomDigits; ++i, bits >>= 4) name += "0123456789abcdef"[bits & 15];
  name += kSuffix;
  return name;
}

}  // namespace ordwell
