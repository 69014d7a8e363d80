#include "look/look_command.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <utility>

#include "look/draw_pictures.h"
#include "look/picture_guard.h"
#include "platform/file_system.h"
#include "util/shown_path.h"
#include "platform/filesystem_path.h"

namespace ordwell::look {
namespace {

constexpr int kAllDrawn = 0;
constexpr int kSomeNotDrawn = 1;

// The folders the pictures go to, each once: DIR, or the folder of every file.
std::vector<std::string> PictureFolders(const LookOptions& options) {
  if (!options.outputDir.empty()) return {options.outputDir};
  std::vector<std::string> folders;
  for (const std::string& file : options.files) {
    const std::string folder = FolderOf(file);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  return folders;
}

// Draws every file; one line on stdout per picture, one on stderr per file not drawn.
int DrawAll(const LookOptions& options, std::ostream& out, std::ostream& err) {
  for (const std::string& folder : PictureFolders(options)) RemoveLeftoverPictures(folder);
  PictureGuard guard(options.files);
  int status = kAllDrawn;
  for (const std::string& file : options.files) {
    try {
      const std::vector<std::string> pictures = DrawPictures(
          file, options.outputDir, options.format, [&](const std::string& picture) { guard.Check(picture); });
      guard.Drawn(file, pictures);
      for (const std::string& picture : pictures) out << ShownPath(picture) << "\n" << std::flush;
    } catch (const PictureRefused& e) {
      err << "ordwell look: " << ShownPath(file) << ": " << e.what() << "\n";
      status = kSomeNotDrawn;
    } catch (const std::bad_alloc&) {
      err << "ordwell look: " << file << ": too large to draw in the memory there is\n";
      status = kSomeNotDrawn;
    } catch (const std::exception& e) {
      const std::string reason = e.what();
      if (reason.find(file) != std::string::npos)
        err << "ordwell look: " << reason << "\n";
      else
        err << "ordwell look: " << file << ": " << reason << "\n";
      status = kSomeNotDrawn;
    }
  }
  return status;
}

}  // namespace

int RunLookCommand(const LookOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.outputDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(FsPath(options.outputDir), ec);
    if (ec) {
      err << "ordwell look: " << options.outputDir << ": cannot be created: " << ec.message() << "\n";
      return kSomeNotDrawn;
    }
  }
  return DrawAll(options, out, err);
}

std::string PicturesBesideCopies(const std::string& tempCopy, const std::string& outputCopy) {
  const std::vector<std::string> pictures = DrawPictures(tempCopy, "", PictureFormat::kPng);
  if (outputCopy.empty()) return tempCopy;
  // Beside the SNIRF copy, replaced as it was: never through a link, never half written.
  for (const std::string& picture : pictures)
    CopyReplacing(RealFileSystem(), picture, JoinPath(FolderOf(outputCopy), FileNameOf(picture)));
  return outputCopy;
}

}  // namespace ordwell::look
