#include "platform/run_cleanup.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordwell {
namespace {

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

}  // namespace

int StopProcess(ChildHandle child) {
  const auto pid = static_cast<pid_t>(child);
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

namespace {

struct SignalThread {
  sigset_t set;
  std::string program;
};

void* TakeSignals(void* arg) {
  const SignalThread* t = static_cast<SignalThread*>(arg);
  int sig = 0;
  while (::sigwait(&t->set, &sig) != 0) {
  }
  EndRun(t->program, SignalName(sig), 128 + sig);
}

// A soft limit as the message names it.
std::string LimitText(int resource, unsigned long long unit, const char* unitName) {
  struct rlimit limit;
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return "unlimited";
  return std::to_string(limit.rlim_cur / unit) + unitName;
}

}  // namespace

void EndOnSignals(const std::string& program) {
  ::signal(SIGXFSZ, SIG_IGN);
  sigset_t set = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // A small stack: the thread only waits and cleans up, and a tight memory limit
  // leaves room for it.
  constexpr size_t kStack = 256 * 1024;
  pthread_attr_t attr;
  pthread_t thread;
  int failed = ::pthread_attr_init(&attr);
  if (failed == 0) {
    ::pthread_attr_setstacksize(&attr, kStack);
    ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    static SignalThread args;  // for the life of the process: the thread may outlive main
    args = {set, program};
    failed = ::pthread_create(&thread, &attr, TakeSignals, &args);
    ::pthread_attr_destroy(&attr);
  }
  if (failed != 0) {
    // The thread's stack is what does not fit, or the thread is a process too many.
    const std::string line = program + ": too little memory to start: " + std::strerror(failed) +
                             " (memory limit " + LimitText(RLIMIT_AS, 1024, " KiB") + ", ulimit -v; process limit " +
                             LimitText(RLIMIT_NPROC, 1, "") + ", ulimit -u)\n";
    ssize_t ignored = ::write(2, line.data(), line.size());
    (void)ignored;
    ::_exit(1);
  }
}

void RestoreSignalsForChild() {
  ::signal(SIGXFSZ, SIG_DFL);
  sigset_t set = EndingSignals();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace ordwell
