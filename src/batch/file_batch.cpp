#include "batch/file_batch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "util/errors.h"
#include "reader/data_file.h"
#include "util/shown_path.h"
#include "platform/filesystem_path.h"

namespace ordwell {
namespace {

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

std::string LookedIn(const std::vector<std::string>& folders) {
  std::string text;
  for (size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) text += i + 1 == folders.size() ? " and " : ", ";
    text += QuotedPath(folders[i]);
  }
  return text;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(FsPath(path), ec);
  return ec ? path : Utf8Path(p.lexically_normal());
}

bool OutputReached(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  const int error = errno;
  err << "ordwell: cannot write to the standard output: " << std::strerror(error) << "\n";
  return false;
}

FileBatch::FileBatch(ConversionServices services, std::ostream& out, std::ostream& err)
    : services_(std::move(services)), out_(out), err_(err) {}

int FileBatch::Start(const BatchOptions& options) {
  FileSystem& fs = services_.fs;
  if (options.origin) {
    // A typing mistake in --user must not give a SNIRF file without the subject's positions.
    const std::pair<const char*, std::string> named[] = {{"ORIGIN", *options.origin}, {"OTHERS", *options.others}};
    for (const auto& [role, given] : named) {
      if (fs.FileExists(AbsolutePath(given))) continue;
      err_ << "ordwell: --user " << role << ": there is no file " << QuotedPath(given) << "\n";
      return kExitUsage;
    }
  }
  start_ = StartConversions(services_);
  const std::string& startupError =
      start_.baseFolderError.empty() ? start_.library.error : start_.baseFolderError;
  if (!startupError.empty()) err_ << "ordwell: " << startupError << "\n";
  if (start_.baseFolder.empty()) return kExitSomeFailed;  // no base folder to convert in
  if (!options.origin && !start_.library.found)
    err_ << "ordwell: no standard position library found (looked in " << LookedIn(start_.library.searched)
         << "); SNIRF files get 2D positions only\n";
  if (options.origin) {
    const std::string others = AbsolutePath(*options.others);
    user_ = UserPositionFiles{AbsolutePath(*options.origin), others, SensorTypeOfOthersFile(fs, others), true};
  }
  if (options.outputDir) {
    outputDir_ = AbsolutePath(*options.outputDir);
    try {
      fs.CreateDirectories(outputDir_);
    } catch (const std::exception& e) {
      err_ << "ordwell: " << WithShownPath(e.what(), outputDir_) << "\n";
      return kExitSomeFailed;
    }
  }
  return kExitConverted;
}

// The reporter: lets every other conversion in the folder know this one waits, and
// passes the news on to the front end that listens.
namespace {
class BatchNews : public ConversionObserver {
 public:
  BatchNews(std::ostream& err, ConversionObserver& next) : err_(err), next_(next) {}
  void Status(const std::string& text) override { next_.Status(text); }
  void DataFileOpened(const std::string& path) override { next_.DataFileOpened(path); }
  void SensorTypeRead(const std::string& text) override { next_.SensorTypeRead(text); }
  void DataFileWithdrawn() override { next_.DataFileWithdrawn(); }
  void FolderBusy(const std::string& baseFolder) override {
    err_ << "ordwell: waiting for another conversion in \"" << baseFolder << "\" to end\n" << std::flush;
    next_.FolderBusy(baseFolder);
  }
  void Waiting(bool on) override { next_.Waiting(on); }
  void Hourglass(bool on) override { next_.Hourglass(on); }
  void Copied(const std::string& snirfPath) override { next_.Copied(snirfPath); }
  void Stopped() override { next_.Stopped(); }
  void ProcessMessages() override { next_.ProcessMessages(); }
  bool StopRequested() override { return next_.StopRequested(); }

 private:
  std::ostream& err_;
  ConversionObserver& next_;
};
}  // namespace

std::optional<ConvertedFile> FileBatch::Convert(const std::string& file, ConversionObserver* listener) {
  const std::string path = AbsolutePath(file);
  // A second FILE of the same name would silently replace the first one's SNIRF.
  const std::string destination = SnirfCopyPath(start_.baseFolder, path);
  if (auto earlier = outputs_.find(destination); earlier != outputs_.end()) {
    err_ << "ordwell: " << ShownPath(file) << ": not converted: its SNIRF file " << QuotedPath(destination)
         << " is that of " << ShownPath(earlier->second) << ", converted before\n";
    status_ = kExitSomeFailed;
    return std::nullopt;
  }
  ConversionRequest request;
  request.dataFile = path;
  request.baseFolder = start_.baseFolder;
  request.user = user_;
  if (!user_) request.standard = &start_.library;
  if (!outputDir_.empty()) request.copyFolders.push_back(outputDir_);
  request.converterWait = ConverterWaitMode::kWaitWhileAlive;

  ConversionObserver quiet;
  BatchNews news(err_, listener ? *listener : quiet);
  ConversionResult result = ordwell::Convert(request, services_, news);
  // A temp copy made counts, even when a further copy then failed.
  if (!result.snirfPath.empty()) outputs_[destination] = file;
  if (result.outcome != ConversionOutcome::kConverted) {
    result.baseFolder.Release();
    Report(file, path, WithShownPath(NotConvertedReason(request, result), outputDir_));
    status_ = kExitSomeFailed;
    return std::nullopt;
  }
  ConvertedFile converted{file, path, result.snirfPath, {}, result.sensorType, result.warnings,
                          std::move(result.baseFolder)};
  if (!result.copies.empty()) converted.outputCopy = result.copies.back();
  return converted;
}

void FileBatch::Done(ConvertedFile& file, const std::string& shownPath) {
  file.baseFolder.Release();
  for (const std::string& warning : file.warnings)
    err_ << "ordwell: warning: " << ShownPath(file.dataFile) << ": " << warning << "\n";
  out_ << ShownPath(shownPath) << "\n";
  // Said once: every later line fails the same way.
  if (!outputFailed_ && !OutputReached(out_, err_)) outputFailed_ = true;
  if (outputFailed_) status_ = kExitSomeFailed;
}

void FileBatch::Failed(ConvertedFile& file, const std::string& message) {
  file.baseFolder.Release();
  Report(file.dataFile, file.dataPath, WithShownPath(message, outputDir_));
  status_ = kExitSomeFailed;
}

// One line on stderr about a file, its paths printed on one line.
void FileBatch::Report(const std::string& file, const std::string& path, const std::string& message) {
  std::string shown = WithShownPath(WithShownPath(message, path), file);
  // Most errors already name the file; naming it twice helps nobody.
  if (message.find(path) != std::string::npos) err_ << "ordwell: " << shown << "\n";
  else err_ << "ordwell: " << ShownPath(file) << ": " << shown << "\n";
}

std::string FileBatch::NotConvertedReason(const ConversionRequest& request, const ConversionResult& result) {
  switch (result.outcome) {
    case ConversionOutcome::kNotDataFile:
      return "not a \".datx\" or \".dat\" file (the extension must match exactly)";
    case ConversionOutcome::kTooShort:
      return TooShortReason(services_.fs, request.dataFile, result.lineCount);
    case ConversionOutcome::kSensorTypeError:
      if (request.user)
        return "Sensor Type Error: the data file names sensor type \"" + Shortened(result.sensorType) +
               "\", the others file \"" + Shortened(request.user->othersSensorType) + "\"";
      return "Sensor Type Error: \"" + Shortened(result.sensorType) + "\" names no sensor type";
    case ConversionOutcome::kFailed:
      return result.error;
    case ConversionOutcome::kStopped:
      return "the conversion was stopped";
    case ConversionOutcome::kConverted:
      break;
  }
  return "not converted";
}

}  // namespace ordwell
