#include "window/win32/picture_panel.h"

#include "look/render.h"
#include "platform/windows_api.h"

namespace ordwell::win32 {
namespace {

constexpr const wchar_t* kPictureClass = L"OrdwellPicture";

void RegisterPictureClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW picture{};
  picture.cbSize = sizeof picture;
  picture.lpfnWndProc = DefWindowProcW;
  picture.hInstance = GetModuleHandleW(nullptr);
  picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  picture.lpszClassName = kPictureClass;
  RegisterClassExW(&picture);
}

}  // namespace

PicturePanel::PicturePanel(HWND parent, int id) {
  RegisterPictureClass();
  panel_ = CreateWindowExW(WS_EX_CLIENTEDGE, kPictureClass, L"", WS_CHILD, 0, 0, 200, 120, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(panel_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(panel_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

PicturePanel::~PicturePanel() { DestroyWindow(panel_); }

bool PicturePanel::ShowFile(const std::string& snirfPath) {
  drawnWidth_ = drawnHeight_ = 0;
  const bool read = picture_.Load(snirfPath);
  InvalidateRect(panel_, nullptr, TRUE);
  return read;
}

void PicturePanel::Clear() {
  picture_.Clear();
  drawnWidth_ = drawnHeight_ = 0;
  InvalidateRect(panel_, nullptr, TRUE);
}

// The plan scaled to fit the panel, its proportions kept.
void PicturePanel::DrawToSize(int width, int height) {
  const PictureFit fit = picture_.FitInto(width, height);
  if (fit.width == 0 || (drawnWidth_ == fit.width && drawnHeight_ == fit.height)) return;
  pixels_.assign(size_t(fit.width) * size_t(fit.height) * 4, 0);
  look::RenderPlanInto(picture_.Plan(), fit.scale, pixels_.data(), fit.width, fit.height, fit.width * 4);
  drawnWidth_ = fit.width;
  drawnHeight_ = fit.height;
}

void PicturePanel::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(panel_, &paint);
  RECT room;
  GetClientRect(panel_, &room);
  FillRect(dc, &room, GetSysColorBrush(COLOR_BTNFACE));
  if (!picture_.HasPicture()) {
    RECT text = room;
    InflateRect(&text, -8, -8);
    const std::wstring said = Wide(picture_.Problem());
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ before = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, said.c_str(), static_cast<int>(said.size()), &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, before);
  } else {
    DrawToSize(room.right, room.bottom);
    if (drawnWidth_ > 0) {
      BITMAPINFO bits{};
      bits.bmiHeader.biSize = sizeof bits.bmiHeader;
      bits.bmiHeader.biWidth = drawnWidth_;
      bits.bmiHeader.biHeight = -drawnHeight_;  // top row first
      bits.bmiHeader.biPlanes = 1;
      bits.bmiHeader.biBitCount = 32;
      bits.bmiHeader.biCompression = BI_RGB;
      SetDIBitsToDevice(dc, (room.right - drawnWidth_) / 2, (room.bottom - drawnHeight_) / 2,
                        static_cast<DWORD>(drawnWidth_), static_cast<DWORD>(drawnHeight_), 0, 0, 0,
                        static_cast<UINT>(drawnHeight_), pixels_.data(), &bits, DIB_RGB_COLORS);
    }
  }
  EndPaint(panel_, &paint);
}

LRESULT CALLBACK PicturePanel::Procedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PicturePanel*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers all of it
    case WM_SIZE:
      InvalidateRect(panel, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProcW(panel, message, wParam, lParam);
  }
}

}  // namespace ordwell::win32
