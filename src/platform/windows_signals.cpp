// Clean stops on Windows: Ctrl-C and Ctrl-Break (as SIGINT), closing the console (as
// SIGHUP), logging off and shutting down (as SIGTERM), and the stop event of the
// parent that started this process (as its SIGTERM) end the run through EndRun.
#include <fcntl.h>
#include <io.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/run_cleanup.h"
#include "platform/system_calls.h"
#include "platform/windows_api.h"
#include "platform/windows_stop_event.h"

namespace ordwell {
namespace {

constexpr const char* kStopEventVariable = "ORDWELL_STOP_EVENT";
constexpr int kSigHup = 1, kSigInt = 2, kSigTerm = 15;

std::string& ProgramName() {
  static std::string* name = new std::string;  // the handler thread may outlive main
  return *name;
}

BOOL WINAPI TakeConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: EndRun(ProgramName(), "Ctrl-C", 128 + kSigInt);
    case CTRL_BREAK_EVENT: EndRun(ProgramName(), "Ctrl-Break", 128 + kSigInt);
    case CTRL_CLOSE_EVENT: EndRun(ProgramName(), "closing the console", 128 + kSigHup);
    case CTRL_LOGOFF_EVENT: EndRun(ProgramName(), "logging off", 128 + kSigTerm);
    case CTRL_SHUTDOWN_EVENT: EndRun(ProgramName(), "shutting down", 128 + kSigTerm);
  }
  return FALSE;
}

DWORD WINAPI WaitForParentsStop(void* event) {
  ::WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
  EndRun(ProgramName(), "its parent's stop", 128 + kSigTerm);
}

// The parent's stop event, when this process was started with one.
HANDLE HandedDownStopEvent() {
  const char* text = std::getenv(kStopEventVariable);
  if (text == nullptr) return nullptr;
  std::intptr_t value = 0;
  auto r = std::from_chars(text, text + std::strlen(text), value);
  DWORD flags = 0;
  if (r.ec != std::errc() || value <= 0 || !::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
    return nullptr;
  return reinterpret_cast<HANDLE>(value);
}

}  // namespace

std::string StopEventEnvironment(std::intptr_t event) {
  return std::string(kStopEventVariable) + "=" + std::to_string(event);
}

void EndOnSignals(const std::string& program) {
  ProgramName() = program;
  // Binary like every file: a line on stdout or stderr ends in "\n" on both systems.
  for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
  // A small stack: the thread only waits and cleans up.
  constexpr SIZE_T kStack = 256 * 1024;
  if (HANDLE event = HandedDownStopEvent()) {
    HANDLE thread = ::CreateThread(nullptr, kStack, WaitForParentsStop, event, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                   nullptr);
    if (thread == nullptr)
      EndProcessSaying(program + ": too little memory to start: " + LastSystemReason() + "\n", 1);
    ::CloseHandle(thread);
  }
  ::SetConsoleCtrlHandler(TakeConsoleEvent, TRUE);
}

}  // namespace ordwell
