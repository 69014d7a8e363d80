#pragma once
// The picture of one SNIRF file, as `ordwell look` plans it, drawn at the size of the
// view: a resize draws it again.
#include <QImage>
#include <QWidget>
#include <string>

#include "window/picture_screen.h"
#include "window/shown_picture.h"

namespace ordwell {

class PictureView : public QWidget, public PictureScreen {
 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Reads the file and shows its first recording; a file that cannot be read shows
  // why instead. False then.
  bool ShowFile(const std::string& snirfPath) override;
  void Clear() override;

  const std::string& File() const override { return picture_.File(); }
  const std::string& Problem() const override { return picture_.Problem(); }
  bool HasPicture() const override { return picture_.HasPicture(); }
  // The picture as last drawn (empty before the first paint).
  const QImage& Drawn() const { return drawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawToSize();

  ShownPicture picture_;
  QImage drawn_;
};

}  // namespace ordwell
