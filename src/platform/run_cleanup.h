#pragma once
// What a run leaves behind when a signal ends it: its temporary files and the
// converter it started. They are registered here while they exist, so that SIGINT,
// SIGTERM or SIGHUP remove and stop them before the process ends.
#include <mutex>
#include <string>
#include <cstdint>

namespace ordwell {

// A started child as the system knows it: its process id here, its process handle on
// Windows.
using ChildHandle = std::intptr_t;

// Held around creating a temporary file or a process and registering it (and around
// renaming or reaping and forgetting it): a signal then sees either both or neither.
std::unique_lock<std::recursive_mutex> HoldCleanup();

void RegisterTemporary(const std::string& path);
void ForgetTemporary(const std::string& path);
void RegisterChild(ChildHandle child);
void ForgetChild(ChildHandle child);

// What the process works on, for the one line a signal leaves on stderr
// (e.g. `converting "/data/a.datx"`); empty when idle.
void SetCurrentWork(const std::string& what);

// Held while a group of renames runs that must end together (a recording going into a
// dataset): a stop that arrives meanwhile waits for the end of the section. A section
// opened after a stop arrived never starts: the process ends first.
class NoStopSection {
 public:
  NoStopSection();
  ~NoStopSection();
  NoStopSection(const NoStopSection&) = delete;
  NoStopSection& operator=(const NoStopSection&) = delete;
};

// Waits until a stop arrives. Outside a section the process ends meanwhile and this
// never returns; inside one it returns, so that the section can finish.
void WaitForStop();

// Called first in main, before any thread exists: SIGINT, SIGTERM and SIGHUP are taken
// by a thread of their own that stops the registered children, removes the registered
// files, says "<program>: stopped by SIGTERM while <work>" and ends with 128 + signal.
// When the memory limit leaves no room for that thread it says so, naming the limit,
// and ends with 1. A file-size limit is ignored as a signal, so a write past it fails with "File too
// large" and names its file.
void EndOnSignals(const std::string& program);

// On Windows the same for Ctrl-C, Ctrl-Break (as SIGINT), closing the console (as
// SIGHUP), logging off and shutting down (as SIGTERM), by a console control handler,
// and for the stop event of the parent that started the process; the standard
// streams are made binary there, as every file is.

// Stops a child: SIGTERM and a moment to remove its own partial files, then SIGKILL;
// reaps it. Its exit status (128 + signal when a signal ended it). On Windows it is
// ended at once and its partial files are removed for it.
int StopProcess(ChildHandle child);

// In a child between fork and exec: the signals as a new program expects them
// (async-signal-safe). POSIX only.
void RestoreSignalsForChild();

// For the platform's stop handlers: stops the children, removes the temporary files,
// says "<program>: stopped by <cause>[ while <work>]" and ends the process with
// `status`, once no NoStopSection is open.
[[noreturn]] void EndRun(const std::string& program, const char* cause, int status);

}  // namespace ordwell
