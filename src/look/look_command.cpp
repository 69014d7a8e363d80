#include "look/look_command.h"

#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <utility>

#include "look/draw_pictures.h"
#include "platform/file_system.h"
#include "snirf/converter_run.h"
#include "util/shown_path.h"

namespace ordwell::look {
namespace {

constexpr int kAllDrawn = 0;
constexpr int kSomeNotDrawn = 1;

}  // namespace

int RunLookCommand(const LookOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.outputDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.outputDir, ec);
    if (ec) {
      err << "ordwell look: " << options.outputDir << ": cannot be created: " << ec.message() << "\n";
      return kSomeNotDrawn;
    }
  }
  int status = kAllDrawn;
  for (const std::string& file : options.files) {
    try {
      for (const std::string& picture : DrawPictures(file, options.outputDir, options.format))
        out << ShownPath(picture) << "\n" << std::flush;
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

std::string PicturesBesideCopies(const std::string& tempCopy, const std::string& outputCopy) {
  const std::vector<std::string> pictures = DrawPictures(tempCopy, "", PictureFormat::kPng);
  if (outputCopy.empty()) return tempCopy;
  // Beside the SNIRF copy, replaced as it was: never through a link, never half written.
  for (const std::string& picture : pictures)
    CopyReplacing(RealFileSystem(), picture, JoinPath(FolderOf(outputCopy), FileNameOf(picture)));
  return outputCopy;
}

}  // namespace ordwell::look
