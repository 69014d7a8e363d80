#include "window/qt/picture_view.h"

#include <QPainter>

#include "look/render.h"

namespace ordwell {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setObjectName("StudyPicture");
  setMinimumSize(200, 120);
  setFocusPolicy(Qt::NoFocus);
}

bool PictureView::ShowFile(const std::string& snirfPath) {
  drawn_ = QImage();
  const bool read = picture_.Load(snirfPath);
  update();
  return read;
}

void PictureView::Clear() {
  picture_.Clear();
  drawn_ = QImage();
  update();
}

// The plan scaled to fit the view, its proportions kept.
void PictureView::DrawToSize() {
  const PictureFit fit = picture_.FitInto(width(), height());
  if (fit.width == 0 || (drawn_.width() == fit.width && drawn_.height() == fit.height)) return;
  QImage image(fit.width, fit.height, QImage::Format_ARGB32_Premultiplied);
  look::RenderPlanInto(picture_.Plan(), fit.scale, image.bits(), fit.width, fit.height, int(image.bytesPerLine()));
  drawn_ = image;
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.HasPicture()) {
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(picture_.Problem()));
    return;
  }
  DrawToSize();
  painter.drawImage(QPoint((width() - drawn_.width()) / 2, (height() - drawn_.height()) / 2), drawn_);
}

}  // namespace ordwell
