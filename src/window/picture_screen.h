#pragma once
// Where a window shows the picture of one SNIRF file, as `ordwell look` plans it.
#include <string>

namespace ordwell {

class PictureScreen {
 public:
  virtual ~PictureScreen() = default;
  // Reads the file and shows its first recording; a file that cannot be read shows
  // why instead. False then.
  virtual bool ShowFile(const std::string& snirfPath) = 0;
  virtual void Clear() = 0;
  virtual const std::string& File() const = 0;
  virtual const std::string& Problem() const = 0;
  virtual bool HasPicture() const = 0;
};

}  // namespace ordwell
