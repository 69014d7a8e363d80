#include "window/win32/font_set.h"

#include "window/control_layout.h"
#include "platform/windows_api.h"

namespace ordwell::win32 {
namespace {

bool SystemHas(HDC dc, const std::wstring& family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
        *reinterpret_cast<bool*>(seen) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

FontSet::FontSet() : dc_(CreateCompatibleDC(nullptr)) {}

FontSet::~FontSet() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  DeleteDC(dc_);
}

std::wstring FontSet::FamilyOf(const FontChoice& choice) {
  auto known = families_.find(choice.families);
  if (known != families_.end()) return known->second;
  const std::vector<std::string> families = FontFamilies(choice);
  std::wstring chosen = families.empty() ? L"" : Wide(families.back());
  for (const std::string& family : families)
    if (SystemHas(dc_, Wide(family))) {
      chosen = Wide(family);
      break;
    }
  families_[choice.families] = chosen;
  return chosen;
}

HFONT FontSet::Get(const FontChoice& choice, int pixelSize) {
  const std::wstring family = FamilyOf(choice);
  HFONT& font = fonts_[{family, pixelSize}];
  if (!font)
    font = CreateFontW(-pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
  return font;
}

int FontSet::TextWidth(HFONT font, const std::wstring& text) {
  HGDIOBJ before = SelectObject(dc_, font);
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc_, before);
  return size.cx;
}

int FontSet::LineHeight(HFONT font) {
  HGDIOBJ before = SelectObject(dc_, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  SelectObject(dc_, before);
  return metrics.tmHeight;
}

HFONT FontSet::Fitting(const FontChoice& choice, const std::wstring& text, int room) {
  return Get(choice, FittedPixelSize(choice.pixelSize, room, [&](int size) { return TextWidth(Get(choice, size), text); }));
}

}  // namespace ordwell::win32
