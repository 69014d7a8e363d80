#include "window/qt/picture_view.h"

#include <QPainter>
#include <algorithm>

#include "look/draw_pictures.h"

namespace ordwell {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setObjectName("StudyPicture");
  setMinimumSize(200, 120);
  setFocusPolicy(Qt::NoFocus);
}

bool PictureView::ShowFile(const std::string& snirfPath) {
  file_ = snirfPath;
  drawn_ = QImage();
  try {
    plans_ = look::PlansOf(snirfPath);
    problem_ = plans_.empty() ? "no recording in " + snirfPath : "";
  } catch (const std::exception& e) {
    plans_.clear();
    problem_ = e.what();
  }
  update();
  return problem_.empty();
}

void PictureView::Clear() {
  file_.clear();
  problem_.clear();
  plans_.clear();
  drawn_ = QImage();
  update();
}

// The plan scaled to fit the view, its proportions kept.
void PictureView::DrawToSize() {
  const look::Plan& plan = plans_.front();
  if (plan.width <= 0 || plan.height <= 0) return;
  const double scale = std::min(double(width()) / plan.width, double(height()) / plan.height);
  const int w = std::max(1, int(plan.width * scale));
  const int h = std::max(1, int(plan.height * scale));
  if (drawn_.width() == w && drawn_.height() == h) return;
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  look::RenderPlanInto(plan, scale, image.bits(), w, h, int(image.bytesPerLine()));
  drawn_ = image;
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (plans_.empty()) {
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(problem_));
    return;
  }
  DrawToSize();
  painter.drawImage(QPoint((width() - drawn_.width()) / 2, (height() - drawn_.height()) / 2), drawn_);
}

}  // namespace ordwell
