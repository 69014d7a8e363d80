#pragma once
// The picture of one SNIRF file, as `ordwell look` plans it, drawn at the size of the
// panel: a resize draws it again.
#include "platform/windows_api.h"

#include <string>
#include <vector>

#include "window/picture_screen.h"
#include "window/shown_picture.h"

namespace ordwell::win32 {

class PicturePanel : public PictureScreen {
 public:
  PicturePanel(HWND parent, int id);
  ~PicturePanel() override;
  PicturePanel(const PicturePanel&) = delete;
  PicturePanel& operator=(const PicturePanel&) = delete;

  bool ShowFile(const std::string& snirfPath) override;
  void Clear() override;
  const std::string& File() const override { return picture_.File(); }
  const std::string& Problem() const override { return picture_.Problem(); }
  bool HasPicture() const override { return picture_.HasPicture(); }
  HWND Handle() const { return panel_; }

 private:
  static LRESULT CALLBACK Procedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void DrawToSize(int width, int height);

  HWND panel_ = nullptr;
  ShownPicture picture_;
  std::vector<unsigned char> pixels_;  // the plan as last drawn, 32 bits a pixel, top row first
  int drawnWidth_ = 0;
  int drawnHeight_ = 0;
};

}  // namespace ordwell::win32
