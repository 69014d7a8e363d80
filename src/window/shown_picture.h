#pragma once
// The picture a window shows of one SNIRF file: the plans `ordwell look` makes of it,
// or why there are none, and the size its first recording takes in the window's room.
#include <string>
#include <vector>

#include "look/plan.h"

namespace ordwell {

struct PictureFit {
  int width = 0, height = 0;  // in pixels, at least 1 each
  double scale = 0;
};

class ShownPicture {
 public:
  // Reads the file; false when it cannot be read or holds no recording (Problem says why).
  bool Load(const std::string& snirfPath);
  void Clear();

  const std::string& File() const { return file_; }
  const std::string& Problem() const { return problem_; }
  bool HasPicture() const { return !plans_.empty(); }
  // The first recording's plan; only with a picture.
  const look::Plan& Plan() const { return plans_.front(); }
  // The plan scaled to fit `width` × `height`, its proportions kept; nothing to draw
  // (a zero size) for a plan without a size.
  PictureFit FitInto(int width, int height) const;

 private:
  std::string file_;
  std::string problem_;
  std::vector<look::Plan> plans_;
};

}  // namespace ordwell
