#pragma once
// `ordwell convert`: one request to the conversion core per FILE, without a window.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "batch/file_batch.h"
#include "core/machine_services.h"

namespace ordwell {

struct ConvertOptions {
  std::optional<std::string> origin;  // --user ORIGIN OTHERS
  std::optional<std::string> others;
  std::optional<std::string> outputDir;  // -o DIR
  bool look = false;                     // --look: a picture beside every copy
  std::vector<std::string> files;
};

// Runs after a file's SNIRF copies are made and returns the path to print on stdout
// for it (shown on one line, as every path the command line prints). Throwing reports
// the file as not converted, with the error's message.
using AfterConvert = std::function<std::string(const ConvertedFile&)>;

// Converts every file in order. Returns the exit status. Without `after` each
// converted file prints the path of its last copy.
int RunConvert(const ConvertOptions& options, ConversionServices services, std::ostream& out, std::ostream& err,
               const AfterConvert& after = {});

}  // namespace ordwell
