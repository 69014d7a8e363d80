#pragma once
// `ordwell convert`: the read command of the window, once per file, without a window.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"

namespace ordwell {

// Exit statuses.
inline constexpr int kExitConverted = 0;     // every file converted
inline constexpr int kExitSomeFailed = 1;    // at least one file was not converted
inline constexpr int kExitUsage = 2;         // the command line itself is wrong

struct ConvertOptions {
  std::optional<std::string> origin;  // --user ORIGIN OTHERS
  std::optional<std::string> others;
  std::optional<std::string> outputDir;  // -o DIR
  bool look = false;                     // --look: a picture beside every copy
  std::vector<std::string> files;
};

// One converted file, as the front ends that build on a conversion see it.
struct ConvertedFile {
  std::string dataFile;    // the FILE as given
  std::string dataPath;    // its absolute path
  std::string tempCopy;    // BaseDir/temp/<name>.snirf
  std::string outputCopy;  // DIR/<name>.snirf with -o, else empty
  std::string sensorType;  // the sensor type the data file names
};

// Runs after a file's SNIRF copies are made and returns the path to print on stdout
// for it (shown on one line, as every path the command line prints). Throwing reports
// the file as not converted, with the error's message.
using AfterConvert = std::function<std::string(const ConvertedFile&)>;

// Converts every file in order with one TForm1, so run-wide state carries over as in
// one session of the window. Returns the exit status. Without `after` each converted
// file prints the path of its last copy.
int RunConvert(const ConvertOptions& options, FormServices services, std::ostream& out, std::ostream& err,
               const AfterConvert& after = {});

// Flushes `out`: true when everything written reached it, else false with a message
// on `err` (a full disk, a closed pipe).
bool OutputReached(std::ostream& out, std::ostream& err);

// The real machine's services.
FormServices MachineServices();

}  // namespace ordwell
