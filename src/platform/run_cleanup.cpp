#include "platform/run_cleanup.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace ordwell {
namespace {

struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::string> temporaries;
  std::vector<pid_t> children;
  std::string work;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // never destroyed: the signal thread may outlive main
  return *registry;
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  return set;
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
  }
  return "a signal";
}

// A converter gets the same signal and a moment to remove its own partial output;
// one that does not end is killed.
void StopChild(pid_t pid) {
  constexpr int kGraceSteps = 500;  // 5 s in steps of 10 ms
  const struct timespec step{0, 10'000'000};
  for (int i = 0; i < kGraceSteps; ++i) {
    pid_t r = ::waitpid(pid, nullptr, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    ::nanosleep(&step, nullptr);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

[[noreturn]] void EndRun(const std::string& program, int sig) {
  Registry& r = TheRegistry();
  r.mutex.lock();  // kept: nothing may create or rename after this point
  for (pid_t pid : r.children) ::kill(pid, SIGTERM);
  for (pid_t pid : r.children) StopChild(pid);
  for (const std::string& path : r.temporaries) ::unlink(path.c_str());
  std::string line = program + ": stopped by " + SignalName(sig);
  if (!r.work.empty()) line += " while " + r.work;
  line += "\n";
  ssize_t ignored = ::write(2, line.data(), line.size());
  (void)ignored;
  ::_exit(128 + sig);
}

}  // namespace

std::unique_lock<std::recursive_mutex> HoldCleanup() { return std::unique_lock(TheRegistry().mutex); }

void RegisterTemporary(const std::string& path) {
  auto hold = HoldCleanup();
  TheRegistry().temporaries.push_back(path);
}

void ForgetTemporary(const std::string& path) {
  auto hold = HoldCleanup();
  auto& list = TheRegistry().temporaries;
  if (auto it = std::find(list.begin(), list.end(), path); it != list.end()) list.erase(it);
}

void RegisterChild(pid_t pid) {
  auto hold = HoldCleanup();
  TheRegistry().children.push_back(pid);
}

void ForgetChild(pid_t pid) {
  auto hold = HoldCleanup();
  auto& list = TheRegistry().children;
  list.erase(std::remove(list.begin(), list.end(), pid), list.end());
}

void SetCurrentWork(const std::string& what) {
  auto hold = HoldCleanup();
  TheRegistry().work = what;
}

void EndOnSignals(const std::string& program) {
  ::signal(SIGXFSZ, SIG_IGN);
  sigset_t set = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set, program] {
    int sig = 0;
    while (::sigwait(&set, &sig) != 0) {
    }
    EndRun(program, sig);
  }).detach();
}

void RestoreSignalsForChild() {
  ::signal(SIGXFSZ, SIG_DFL);
  sigset_t set = EndingSignals();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace ordwell
