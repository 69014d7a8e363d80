#include "window/shown_picture.h"

#include <algorithm>

#include "look/draw_pictures.h"

namespace ordwell {

bool ShownPicture::Load(const std::string& snirfPath) {
  file_ = snirfPath;
  try {
    plans_ = look::PlansOf(snirfPath);
    problem_ = plans_.empty() ? "no recording in " + snirfPath : "";
  } catch (const std::exception& e) {
    plans_.clear();
    problem_ = e.what();
  }
  return problem_.empty();
}

void ShownPicture::Clear() {
  file_.clear();
  problem_.clear();
  plans_.clear();
}

PictureFit ShownPicture::FitInto(int width, int height) const {
  const look::Plan& plan = Plan();
  if (plan.width <= 0 || plan.height <= 0) return {};
  const double scale = std::min(double(width) / plan.width, double(height) / plan.height);
  return {std::max(1, int(plan.width * scale)), std::max(1, int(plan.height * scale)), scale};
}

}  // namespace ordwell
