#include "platform/run_cleanup.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

[[noreturn]] void EndRun(const std::string& program, int sig) {
  Registry& r = TheRegistry();
  r.mutex.lock();  // kept: nothing may create or rename after this point
  for (pid_t pid : r.children) StopProcess(pid);
  for (const std::string& path : r.temporaries) ::unlink(path.c_str());
  std::string line = program + ": stopped by " + SignalName(sig);
  if (!r.work.empty()) line += " while " + r.work;
  line += "\n";
  ssize_t ignored = ::write(2, line.data(), line.size());
  (void)ignored;
  ::_exit(128 + sig);
}

}  // namespace

int StopProcess(pid_t pid) {
  constexpr int kGraceSteps = 500;  // 5 s in steps of 10 ms
  const struct timespec step{0, 10'000'000};
  ::kill(pid, SIGTERM);
  int raw = 0;
  for (int i = 0; i < kGraceSteps; ++i) {
    pid_t r = ::waitpid(pid, &raw, WNOHANG);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return 128 + SIGKILL;  // reaped elsewhere
    if (r == pid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    ::nanosleep(&step, nullptr);
  }
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return 128 + SIGKILL;
}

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
