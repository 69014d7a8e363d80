#include "window/win32/picture_panel.h"

#include <algorithm>

#include "look/draw_pictures.h"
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

bool PicturePanel::ShowFile(const std::string& snirfPath) {
  file_ = snirfPath;
  drawnWidth_ = drawnHeight_ = 0;
  try {
    plans_ = look::PlansOf(snirfPath);
    problem_ = plans_.empty() ? "no recording in " + snirfPath : "";
  } catch (const std::exception& e) {
    plans_.clear();
    problem_ = e.what();
  }
  InvalidateRect(panel_, nullptr, TRUE);
  return problem_.empty();
}

void PicturePanel::Clear() {
  file_.clear();
  problem_.clear();
  plans_.clear();
  drawnWidth_ = drawnHeight_ = 0;
  InvalidateRect(panel_, nullptr, TRUE);
}

// The plan scaled to fit the panel, its proportions kept.
void PicturePanel::DrawToSize(int width, int height) {
  const look::Plan& plan = plans_.front();
  if (plan.width <= 0 || plan.height <= 0) return;
  const double scale = std::min(double(width) / plan.width, double(height) / plan.height);
  const int w = std::max(1, int(plan.width * scale));
  const int h = std::max(1, int(plan.height * scale));
  if (drawnWidth_ == w && drawnHeight_ == h) return;
  pixels_.assign(size_t(w) * size_t(h) * 4, 0);
  look::RenderPlanInto(plan, scale, pixels_.data(), w, h, w * 4);
  drawnWidth_ = w;
  drawnHeight_ = h;
}

void PicturePanel::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(panel_, &paint);
  RECT room;
  GetClientRect(panel_, &room);
  FillRect(dc, &room, GetSysColorBrush(COLOR_BTNFACE));
  if (plans_.empty()) {
    RECT text = room;
    InflateRect(&text, -8, -8);
    const std::wstring said = Wide(problem_);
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
