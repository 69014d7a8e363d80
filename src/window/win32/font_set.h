#pragma once
// The window's fonts: the first family of a choice that the system has, at a pixel
// size, created once and kept until the window goes.
#include "platform/windows_api.h"

#include <map>
#include <string>
#include <utility>

#include "window/control_table.h"

namespace ordwell::win32 {

class FontSet {
 public:
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  HFONT Get(const FontChoice& choice, int pixelSize);
  HFONT Get(const FontChoice& choice) { return Get(choice, choice.pixelSize); }
  // The width of `text` in `font`, and the font's line height.
  int TextWidth(HFONT font, const std::wstring& text);
  int LineHeight(HFONT font);
  // The largest size of `choice` (down to the smallest allowed) at which `text` fits `room`.
  HFONT Fitting(const FontChoice& choice, const std::wstring& text, int room);

 private:
  std::wstring FamilyOf(const FontChoice& choice);

  HDC dc_;
  std::map<std::string, std::wstring> families_;
  std::map<std::pair<std::wstring, int>, HFONT> fonts_;
};

}  // namespace ordwell::win32
