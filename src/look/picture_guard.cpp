#include "look/picture_guard.h"

#include <filesystem>

#include "platform/file_system.h"
#include "util/shown_path.h"

namespace ordwell::look {
namespace {

namespace fs = std::filesystem;

// The same file: the same name once made absolute, or the same file on disk (a hard
// link, a name through a linked folder).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal()) return true;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

void PictureGuard::Check(const std::string& picture) const {
  for (const std::string& input : inputs_)
    if (SameFile(picture, input))
      throw PictureRefused("not drawn: its picture " + QuotedPath(picture) + " is the file " + ShownPath(input) +
                           ", given to be drawn");
  for (const Drawing& d : drawn_)
    if (SameFile(picture, d.picture))
      throw PictureRefused("not drawn: its picture " + QuotedPath(picture) + " is that of " + ShownPath(d.file) +
                           ", drawn before");
}

void PictureGuard::Drawn(const std::string& file, const std::vector<std::string>& pictures) {
  for (const std::string& picture : pictures) drawn_.push_back({picture, file});
}

void RemoveLeftoverPictures(const std::string& folder) { RealFileSystem().RemoveAbandonedStaged(folder); }

}  // namespace ordwell::look
