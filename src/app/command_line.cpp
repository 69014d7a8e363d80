#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>

#include "util/shown_path.h"
#include "platform/errors.h"
#include "platform/executable_path.h"
#include "platform/headless_ui.h"
#include "platform/number_format.h"
#include "reader/data_file.h"

namespace ordwell {
namespace {

std::string Absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

// A NUL ends the text of a file: without its byte-order mark a UTF-16 recording ends
// after its first character and looks merely short.
bool EndsAtNul(FileSystem& fs, const std::string& file) {
  try {
    std::unique_ptr<InputFile> in = fs.OpenRead(file);
    std::string block(size_t{1} << 16, '\0');
    for (bool first = true;; first = false) {
      const std::string_view bytes(block.data(), in->Read(block.data(), block.size()));
      if (bytes.empty()) return false;
      if (first && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) return false;
      if (bytes.find('\0') != std::string_view::npos) return true;
    }
  } catch (const std::exception&) {
    return false;
  }
}

std::string TooShortReason(FileSystem& fs, const std::string& file, size_t lines) {
  std::optional<FileKind> kind = FileKindFromPath(file);
  int needed = kind ? LayoutOf(*kind).MinLineCount : 0;
  std::string reason = "too few lines: a \"" + std::string(kind == FileKind::dat ? ".dat" : ".datx") +
                       "\" file has at least " + std::to_string(needed) + " lines, this one has " +
                       std::to_string(lines);
  if (EndsAtNul(fs, file)) reason += "; a NUL character ends its text (a UTF-16 file needs its byte-order mark)";
  return reason;
}

std::string NotConvertedReason(FileSystem& fs, const TForm1& form, const std::string& file) {
  switch (form.LastOutcome()) {
    case ReadOutcome::kNotDataFile:
      return "not a \".datx\" or \".dat\" file (the extension must match exactly)";
    case ReadOutcome::kTooShort:
      return TooShortReason(fs, file, form.FileLineCount());
    case ReadOutcome::kSensorTypeError:
      if (form.PositionMode() == 1)
        return "Sensor Type Error: the data file names sensor type \"" + Shortened(form.Text(Panel::P_TYP)) +
               "\", the others file \"" + Shortened(form.Text(Panel::P_TYP1)) + "\"";
      return "Sensor Type Error: \"" + Shortened(form.Text(Panel::P_TYP)) + "\" names no sensor type";
    case ReadOutcome::kFailed:
    case ReadOutcome::kRefused:
      return form.LastError();
    case ReadOutcome::kAborted:
      return "the conversion was stopped";
    case ReadOutcome::kCancelled:
    case ReadOutcome::kNone:
    case ReadOutcome::kConverted:
      break;
  }
  return "not converted";
}

}  // namespace

FormServices MachineServices() {
  return FormServices{RealFileSystem(), PosixProcessLauncher(), SystemTickSource(), Charset::FromLocale(),
                      LocaleDecimalSeparator(), ExecutableFolder(), &RealFolderLocks()};
}

namespace {

// A typing mistake in --user must not give a SNIRF file without the subject's positions.
bool UserFilesExist(FileSystem& fs, const ConvertOptions& options, std::ostream& err) {
  if (!options.origin) return true;
  const std::pair<const char*, std::string> named[] = {{"ORIGIN", *options.origin}, {"OTHERS", *options.others}};
  for (const auto& [role, given] : named) {
    if (fs.FileExists(Absolute(given))) continue;
    err << "ordwell: --user " << role << ": there is no file " << QuotedPath(given) << "\n";
    return false;
  }
  return true;
}

std::string LookedIn(const std::vector<std::string>& folders) {
  std::string text;
  for (size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) text += i + 1 == folders.size() ? " and " : ", ";
    text += QuotedPath(folders[i]);
  }
  return text;
}

// One line on stderr about a file, its paths printed on one line.
void ReportFile(std::ostream& err, const std::string& file, const std::string& path, const std::string& message) {
  std::string shown = WithShownPath(WithShownPath(message, path), file);
  // Most errors already name the file; naming it twice helps nobody.
  if (message.find(path) != std::string::npos) err << "ordwell: " << shown << "\n";
  else err << "ordwell: " << ShownPath(file) << ": " << shown << "\n";
}

}  // namespace

bool OutputReached(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  const int error = errno;
  err << "ordwell: cannot write to the standard output: " << std::strerror(error) << "\n";
  return false;
}

int RunConvert(const ConvertOptions& options, FormServices services, std::ostream& out, std::ostream& err,
               const AfterConvert& after) {
  FileSystem& fs = services.fs;
  if (!UserFilesExist(fs, options, err)) return kExitUsage;
  HeadlessUi ui;
  TForm1 form(ui, std::move(services), ConverterWaitMode::kWaitForExit);
  form.OnNotice([&err](const std::string& text) { err << "ordwell: " << text << "\n" << std::flush; });
  form.FormCreate();
  form.KeepBaseFolderAfterRead(true);  // until the -o copy is made
  std::map<std::string, std::string> outputs;  // SNIRF name -> the FILE that made it
  if (!form.StartupError().empty()) err << "ordwell: " << form.StartupError() << "\n";
  if (form.BaseDir().empty()) return kExitSomeFailed;  // no base folder to convert in
  if (!options.origin && !form.StdLibraryFound())
    err << "ordwell: no standard position library found (looked in " << LookedIn(form.StdLibrarySearched())
        << "); SNIRF files get 2D positions only\n";

  if (options.origin) {
    form.RG_POSClick(1);
    form.SetUserPositionsRequired(true);
    ui.Answer(Dialog::OpenDialog2, Absolute(*options.origin));
    form.OrgBtnClick();
    ui.Answer(Dialog::OpenDialog3, Absolute(*options.others));
    form.OtherBtnClick();
  }
  std::string outputDir;
  if (options.outputDir) {
    outputDir = Absolute(*options.outputDir);
    try {
      fs.CreateDirectories(outputDir);
    } catch (const std::exception& e) {
      err << "ordwell: " << WithShownPath(e.what(), outputDir) << "\n";
      return kExitSomeFailed;
    }
  }

  int status = kExitConverted;
  bool outputFailed = false;
  for (const std::string& file : options.files) {
    const std::string path = Absolute(file);
    // A second FILE of the same name would silently replace the first one's SNIRF.
    const std::string destination = SnirfDestination(form.TempDir(), path);
    if (auto earlier = outputs.find(destination); earlier != outputs.end()) {
      err << "ordwell: " << ShownPath(file) << ": not converted: its SNIRF file " << QuotedPath(destination)
          << " is that of " << ShownPath(earlier->second) << ", converted before\n";
      status = kExitSomeFailed;
      continue;
    }
    ui.Answer(Dialog::OpenDialog1, path);
    ui.errors.clear();
    form.RdBtnClick();
    if (form.LastOutcome() != ReadOutcome::kConverted) {
      ReportFile(err, file, path, NotConvertedReason(fs, form, path));
      status = kExitSomeFailed;
      continue;
    }
    outputs[destination] = file;
    ConvertedFile converted{file, path, form.Text(Panel::P_SNIRF), {}, form.Text(Panel::P_TYP)};
    std::string line = ShownPath(converted.tempCopy);
    try {
      if (!outputDir.empty()) {
        converted.outputCopy = JoinPath(outputDir, FileNameOf(converted.tempCopy));
        CopyReplacing(fs, converted.tempCopy, converted.outputCopy);
        line = ShownPath(converted.outputCopy);
      }
      if (after) line = ShownPath(after(converted));
      form.ReleaseBaseFolder();
    } catch (const std::exception& e) {
      form.ReleaseBaseFolder();
      ReportFile(err, file, path, WithShownPath(e.what(), outputDir));
      status = kExitSomeFailed;
      continue;
    }
    if (form.PositionMode() == 0 && form.StdPositions().LostToTheStop(form.SensorTypeIndex()))
      err << "ordwell: warning: " << ShownPath(file) << ": converted without 3D positions: loading the standard "
          << "position library stopped at " << QuotedPath(form.StdPositions().StoppedAtFile) << "\n";
    out << line << "\n";
    // Said once: every later line fails the same way.
    if (!outputFailed && !OutputReached(out, err)) outputFailed = true;
    if (outputFailed) status = kExitSomeFailed;
  }
  return status;
}

}  // namespace ordwell
