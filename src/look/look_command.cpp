#include "look/look_command.h"

#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <utility>

#include "look/draw_pictures.h"
#include "platform/file_system.h"
#include "util/shown_path.h"

namespace ordwell::look {
namespace {

constexpr int kAllDrawn = 0;
constexpr int kSomeNotDrawn = 1;
constexpr int kUsage = 2;

struct LookOptions {
  std::string outputDir;
  PictureFormat format = PictureFormat::kPng;
  std::vector<std::string> files;
};

// The options, or a usage error in `error`.
std::optional<LookOptions> Parse(const std::vector<std::string>& args, std::string& error, bool& help) {
  LookOptions options;
  bool outputGiven = false, formatGiven = false, filesOnly = false;
  auto usage = [&](std::string text) {
    error = std::move(text);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (filesOnly || a.empty() || a[0] != '-' || a == "-") {
      options.files.push_back(a);
    } else if (a == "--") {
      filesOnly = true;
    } else if (a == "--help" || a == "-h") {
      help = true;
      return std::nullopt;
    } else if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) return usage(a + " needs a folder");
      if (outputGiven) return usage(a + " given twice");
      outputGiven = true;
      options.outputDir = args[++i];
    } else if (a == "--format") {
      if (i + 1 >= args.size()) return usage("--format needs png, svg or pdf");
      if (formatGiven) return usage("--format given twice");
      formatGiven = true;
      std::optional<PictureFormat> f = FormatNamed(args[++i]);
      if (!f) return usage("--format \"" + args[i] + "\": png, svg or pdf");
      options.format = *f;
    } else {
      return usage("unknown option \"" + a + "\"");
    }
  }
  if (options.files.empty()) return usage("look needs at least one FILE");
  return options;
}

}  // namespace

const char* LookUsageText() {
  return "usage: ordwell look [-o DIR] [--format png|svg|pdf] [--] FILE.snirf...\n"
         "\n"
         "Draws one picture of each SNIRF file: the probe, every channel's signal, the\n"
         "stimulus intervals, flat and clipped channels in orange. NAME.png beside the\n"
         "file, or in DIR with -o; a file with several /nirs groups also gives\n"
         "NAME_nirs2.png and so on. Prints the path of every picture.\n"
         "\n"
         "Exit status: 0 every file drawn, 1 some file not drawn, 2 usage error.\n";
}

int RunLookCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  bool help = false;
  std::optional<LookOptions> options = Parse(args, error, help);
  if (help) {
    out << LookUsageText();
    return kAllDrawn;
  }
  if (!options) {
    err << "ordwell look: " << error << "\n" << LookUsageText();
    return kUsage;
  }
  if (!options->outputDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options->outputDir, ec);
    if (ec) {
      err << "ordwell look: " << options->outputDir << ": cannot be created: " << ec.message() << "\n";
      return kSomeNotDrawn;
    }
  }
  int status = kAllDrawn;
  for (const std::string& file : options->files) {
    try {
      for (const std::string& picture : DrawPictures(file, options->outputDir, options->format))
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
