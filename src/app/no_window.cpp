// The build without Qt: the tool is its command line only.
#include <iostream>

#include "batch/file_batch.h"
#include "window/run_window.h"

namespace ordwell {

int RunWindow(int, char**) {
  std::cerr << "ordwell: this build has no window; use the command line:\n"
               "  ordwell convert [--user ORIGIN OTHERS] [-o DIR] [--look] [--] FILE...\n"
               "  (ordwell --help tells more)\n";
  return kExitUsage;
}

}  // namespace ordwell
