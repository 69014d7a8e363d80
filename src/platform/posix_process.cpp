#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "util/errors.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "platform/run_cleanup.h"

extern char** environ;

namespace ordwell {
namespace {

class PosixChild : public ChildProcess {
 public:
  PosixChild(pid_t pid, int errFd) : pid_(pid), errFd_(errFd) {}
  ~PosixChild() override {
    if (!status_) {
      // Never leave a zombie: a child still running is stopped with the handle.
      auto hold = HoldCleanup();
      StopProcess(pid_);
      ForgetChild(pid_);
    }
    if (errFd_ >= 0) ::close(errFd_);
  }

  std::optional<int> Poll() override {
    Drain();
    if (status_) return status_;
    int raw = 0;
    auto hold = HoldCleanup();
    pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      ForgetChild(pid_);
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
      Drain();
    }
    return status_;
  }

  void Kill() override {
    if (status_) return;
    // A converter stopped this way removes its partial output itself.
    auto hold = HoldCleanup();
    status_ = StopProcess(pid_);
    ForgetChild(pid_);
    Drain();
  }

  std::string ErrorOutput() override {
    Drain();
    return errors_;
  }

 private:
  void Drain() {
    if (errFd_ < 0) return;
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(errFd_, buf, sizeof buf);
      if (n > 0) {
        // Keep the message readable; a runaway writer cannot fill memory.
        if (errors_.size() < 65536) errors_.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) {
        ::close(errFd_);
        errFd_ = -1;
      }
      return;
    }
  }

  pid_t pid_;
  int errFd_;
  std::optional<int> status_;
  std::string errors_;
};

// Tells the parent why the child could not become the converter (only
// async-signal-safe calls between fork and exec).
[[noreturn]] void ChildFails(int reportFd) {
  const int reason = errno;
  ssize_t ignored = ::write(reportFd, &reason, sizeof reason);
  (void)ignored;
  ::_exit(127);
}

// This environment, with the lock this process holds handed down to the child.
std::vector<std::string> ChildEnvironment(std::intptr_t lockFd) {
  std::vector<std::string> env;
  const std::string handed = HandedDownLockEnvironment(lockFd);
  const size_t nameLength = handed.find('=') + 1;  // "NAME="
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, handed.c_str(), nameLength) != 0) env.emplace_back(*e);
  if (lockFd >= 0) env.push_back(handed);
  return env;
}

class Launcher : public ProcessLauncher {
 public:
  std::unique_ptr<ChildProcess> Start(const std::string& executable,
                                      const std::string& workingDirectory) override {
    if (::access(executable.c_str(), X_OK) != 0)
      throw ProcessError("Cannot start the converter \"" + executable + "\": " + std::strerror(errno));
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
      throw ProcessError("Cannot start the converter \"" + executable + "\": " + std::strerror(errno));
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    const int lockFd = static_cast<int>(HandedDownLockDescriptor());
    std::vector<std::string> env = ChildEnvironment(lockFd);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = executable;
    char* argv[] = {arg0.data(), nullptr};
    const pid_t parent = ::getpid();

    int report[2];  // closed by a successful exec; else carries its errno
    if (::pipe2(report, O_CLOEXEC) != 0) {
      const int reason = errno;
      ::close(pipeFds[0]);
      ::close(pipeFds[1]);
      throw ProcessError("Cannot start the converter \"" + executable + "\": " + std::strerror(reason));
    }
    auto hold = HoldCleanup();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The converter ends with this process, even when this one is killed outright;
      // a parent already gone before the request took effect ends it here.
      if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) ChildFails(report[1]);
      if (::getppid() != parent) ::_exit(128 + SIGTERM);
      RestoreSignalsForChild();
      const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      if (devNull < 0 || ::dup2(devNull, 0) < 0 || ::dup2(devNull, 1) < 0 || ::dup2(pipeFds[1], 2) < 0)
        ChildFails(report[1]);
      if (lockFd >= 0 && ::fcntl(lockFd, F_SETFD, 0) != 0) ChildFails(report[1]);  // kept across exec
      if (::chdir(workingDirectory.c_str()) != 0) ChildFails(report[1]);
      ::execve(executable.c_str(), argv, envp.data());
      ChildFails(report[1]);
    }
    const int forkError = errno;
    ::close(pipeFds[1]);
    ::close(report[1]);
    if (pid < 0) {
      ::close(report[0]);
      ::close(pipeFds[0]);
      throw ProcessError("Cannot start the converter \"" + executable + "\": " + std::strerror(forkError));
    }
    int reason = 0;
    ssize_t n;
    while ((n = ::read(report[0], &reason, sizeof reason)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof reason)) {
      ::waitpid(pid, nullptr, 0);
      ::close(pipeFds[0]);
      throw ProcessError("Cannot start the converter \"" + executable + "\": " + std::strerror(reason));
    }
    RegisterChild(pid);
    return std::make_unique<PosixChild>(pid, pipeFds[0]);
  }
};

}  // namespace

ProcessLauncher& SystemProcessLauncher() {
  static Launcher instance;
  return instance;
}

}  // namespace ordwell
