#pragma once
// Runs a real program as a child the way a user's shell would, with the faults a
// test needs put on it: a file-size limit (as `ulimit -f` sets it: the programs
// themselves turn it into "File too large"), a working folder that may be gone, no
// root privileges.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace ordwell::testing {

struct ChildRun {
  std::vector<std::string> args;  // args[0] is the program's full path
  std::string workingDir;         // the base folder
  std::optional<long> fileSizeLimit;  // bytes per file (the soft RLIMIT_FSIZE)
  bool withoutRoot = false;       // as root: run as "nobody", so permissions count
  bool removeWorkingDir = false;  // the working folder is removed once the child is in it
  std::vector<std::string> env;   // "NAME=value" entries that replace this process's
};

struct ChildResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs to the end. The child gets LC_ALL=C.UTF-8 and the rest of this environment.
ChildResult RunChild(const ChildRun& run);

// A child started and not yet waited for; its output is collected in files.
class RunningChild {
 public:
  explicit RunningChild(const ChildRun& run);
  ~RunningChild();  // kills a child not waited for
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;

  int pid() const { return pid_; }
  void Signal(int sig) const;
  // Until the child has written `text` on stderr (it goes on running).
  void AwaitError(const std::string& text) const;
  ChildResult Wait();  // to the end

 private:
  std::unique_ptr<TempDir> capture_;
  int pid_ = -1;
  void* process_ = nullptr;  // the process handle on Windows
  bool waited_ = false;
};

// A FIFO for ORDWELL_TEST_HOLD: the run that reaches the named step writes its
// process id into it and waits there until a signal ends it.
class HoldPoint {
 public:
  explicit HoldPoint(const std::string& fileName);  // the FIFO in a folder of its own
  ~HoldPoint();
  HoldPoint(const HoldPoint&) = delete;
  HoldPoint& operator=(const HoldPoint&) = delete;
  std::string Environment() const;  // the "ORDWELL_TEST_HOLD=..." entry
  int AwaitHolder();                // the holding process's id, once it is there
  void AwaitEnd();                  // until the holding process has ended

 private:
  TempDir folder_;
  std::string name_;
  std::string fifo_;
  int fd_ = -1;
};

// The uid the child runs as with withoutRoot (this process's own when not root).
unsigned UnprivilegedUid();

}  // namespace ordwell::testing
