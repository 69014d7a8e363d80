#pragma once
#include <stdexcept>

namespace ordwell {

// Opens the window and runs until it closes; the exit status of the tool.
int RunWindow(int argc, char** argv);

// What the tool says, with the status of a wrong command line, when it has no display
// to open its window on.
inline constexpr const char* kNoDisplay =
    "ordwell: no display was found, so the window cannot open; convert on the command line instead:\n"
    "  ordwell convert [--user ORIGIN OTHERS] [-o DIR] [--] FILE...   (ordwell --help tells more)\n";

// The system gave the window no place to show.
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace ordwell
