#include "look/picture_guard.h"

#include <filesystem>
#include <string_view>

#include "platform/file_system.h"
#include "platform/held_file.h"
#include "util/shown_path.h"
#include "platform/filesystem_path.h"

namespace ordwell::look {
namespace {

namespace fs = std::filesystem;

// The same file: the same name once made absolute, or the same file on disk (a hard
// link, a name through a linked folder).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::absolute(FsPath(a), ec).lexically_normal() == fs::absolute(FsPath(b), ec).lexically_normal()) return true;
  return fs::equivalent(FsPath(a), FsPath(b), ec) && !ec;
}

// A regular file that starts as a picture of ours does (PNG, PDF or SVG). Opened
// without waiting: a FIFO given as FILE must not hang the run here either.
bool IsPicture(const std::string& path) {
  std::string reason;
  const std::unique_ptr<HeldFile> file = HoldFile(path, reason);
  if (!file || file->kind() != HeldFile::Kind::kRegular) return false;
  char start[512] = {};
  const std::string_view head(start, file->ReadSome(start, sizeof start));
  return head.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || head.rfind("%PDF-", 0) == 0 ||
         (head.rfind("<?xml", 0) == 0 && head.find("<svg") != std::string_view::npos);
}

}  // namespace

PictureGuard::PictureGuard(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (!IsPicture(input)) inputs_.push_back(input);
}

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
