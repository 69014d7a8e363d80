#include "look/indexed_names.h"

#include <algorithm>
#include <utility>

namespace ordwell::look {

std::vector<std::string> IndexedNames(const std::vector<std::string>& names, const std::string& prefix, bool bare) {
  std::vector<std::pair<unsigned long long, std::string>> found;
  for (const std::string& name : names) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty()) {
      if (bare) found.emplace_back(0, name);
      continue;
    }
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    found.emplace_back(std::stoull(digits), name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

}  // namespace ordwell::look
