#include "window/control_layout.h"

#include <sstream>

namespace ordwell {

ControlBox RadioItemBox(const ControlEntry& group, int index, int captionHeight) {
  const int count = static_cast<int>(kPositionItems.size());
  const int rows = (count + kPositionColumns - 1) / kPositionColumns;
  const int columnWidth = (group.width - 10) / kPositionColumns;
  const int freeHeight = group.height - captionHeight - 5;
  const int itemHeight = freeHeight / rows;
  const int firstTop = captionHeight + 1 + (freeHeight % rows) / 2;
  return {8 + (index / rows) * columnWidth, firstTop + (index % rows) * itemHeight, columnWidth, itemHeight};
}

int FittedPixelSize(int start, int room, const std::function<int(int pixelSize)>& widthAt) {
  int size = start;
  while (size > kSmallestPixelSize && widthAt(size) > room) --size;
  return size;
}

std::vector<std::string> FilterPatterns(const std::string& filter) {
  const size_t open = filter.rfind('(');
  const size_t close = filter.find(')', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return {};
  std::istringstream words(filter.substr(open + 1, close - open - 1));
  std::vector<std::string> patterns;
  for (std::string word; words >> word;) patterns.push_back(word);
  return patterns;
}

std::vector<std::string> FontFamilies(const FontChoice& choice) {
  std::vector<std::string> families;
  std::istringstream list(choice.families);
  for (std::string family; std::getline(list, family, ',');)
    if (!family.empty()) families.push_back(family);
  return families;
}

}  // namespace ordwell
