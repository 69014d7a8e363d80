#pragma once
// Converting a list of files without a window, as `ordwell convert` and `ordwell bids`
// do: one request to the conversion core per file, one line per file on stdout (its
// SNIRF file) or on stderr (why it was not converted), and the exit status.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/start_up.h"

namespace ordwell {

// Exit statuses.
inline constexpr int kExitConverted = 0;     // every file converted
inline constexpr int kExitSomeFailed = 1;    // at least one file was not converted
inline constexpr int kExitUsage = 2;         // the command line itself is wrong

struct BatchOptions {
  std::optional<std::string> origin;  // --user ORIGIN OTHERS
  std::optional<std::string> others;
  std::optional<std::string> outputDir;  // -o DIR
};

// One converted file, as the front ends that build on a conversion see it. The base
// folder stays taken until the batch is told the file is done (or failed).
struct ConvertedFile {
  std::string dataFile;    // the FILE as given
  std::string dataPath;    // its absolute path
  std::string tempCopy;    // BaseDir/temp/<name>.snirf
  std::string outputCopy;  // DIR/<name>.snirf with -o, else empty
  std::string sensorType;  // the sensor type the data file names
  std::vector<std::string> warnings;
  BaseFolderHold baseFolder;
};

class FileBatch {
 public:
  FileBatch(ConversionServices services, std::ostream& out, std::ostream& err);

  // Checks the user files, finds the base folder, loads the standard library and makes
  // the -o folder, saying on err what went wrong. kExitConverted to go on, else the
  // status to end with.
  int Start(const BatchOptions& options);

  // Converts one FILE; nothing when it was not converted (said on err). `news`, when
  // given, hears the conversion's news too and may stop it.
  std::optional<ConvertedFile> Convert(const std::string& file, ConversionObserver* news = nullptr);
  // The file's further steps went well: lets the base folder go, says its warnings and
  // prints `shownPath` (its last copy, or what the steps made) as its line.
  void Done(ConvertedFile& file, const std::string& shownPath);
  // A further step failed: the file counts as not converted.
  void Failed(ConvertedFile& file, const std::string& message);

  int Status() const { return status_; }

 private:
  void Report(const std::string& file, const std::string& path, const std::string& message);
  std::string NotConvertedReason(const ConversionRequest& request, const ConversionResult& result);

  ConversionServices services_;
  std::ostream& out_;
  std::ostream& err_;
  StartUp start_;
  std::optional<UserPositionFiles> user_;
  std::string outputDir_;
  std::map<std::string, std::string> outputs_;  // SNIRF copy -> the FILE that made it
  int status_ = kExitConverted;
  bool outputFailed_ = false;
};

// Flushes `out`: true when everything written reached it, else false with a message
// on `err` (a full disk, a closed pipe).
bool OutputReached(std::ostream& out, std::ostream& err);

// A path given on the command line, absolute and without "." or "..".
std::string AbsolutePath(const std::string& path);

}  // namespace ordwell
