#pragma once
// A command line that cannot be carried out as written: the front end says why,
// shows how the command is used and exits with the usage status.
#include <stdexcept>

namespace ordwell {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace ordwell
