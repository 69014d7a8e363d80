#include "child_run.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>


extern char** environ;

namespace ordwell::testing {
namespace {

constexpr unsigned kNobody = 65534;

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& replacing) {
  std::vector<std::string> env = replacing;
  env.emplace_back("LC_ALL=C.UTF-8");
  auto replaced = [&](const char* entry) {
    for (const std::string& r : env)
      if (std::strncmp(entry, r.c_str(), r.find('=') + 1) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.emplace_back(*e);
  return env;
}

[[noreturn]] void ChildFails(const char* what) {
  // Only async-signal-safe calls between fork and exec.
  ssize_t ignored = ::write(2, what, std::strlen(what));
  (void)ignored;
  ::_exit(127);
}

}  // namespace

unsigned UnprivilegedUid() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

ChildResult RunChild(const ChildRun& run) { return RunningChild(run).Wait(); }

RunningChild::RunningChild(const ChildRun& run) : capture_(std::make_unique<TempDir>()) {
  const std::string outPath = *capture_ / "out", errPath = *capture_ / "err";
  std::vector<std::string> env = ChildEnvironment(run.env);
  std::vector<char*> argv, envp;
  for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0 || err < 0) throw std::runtime_error("cannot capture the child's output");

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ChildFails("dup2 failed\n");
    if (::chdir(run.workingDir.c_str()) != 0) ChildFails("chdir failed\n");
    if (run.removeWorkingDir && ::rmdir(run.workingDir.c_str()) != 0) ChildFails("rmdir failed\n");
    if (run.fileSizeLimit) {
      // The soft limit only, as `ulimit -S -f` sets it: a child may lift it again.
      struct rlimit limit;
      if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails("getrlimit failed\n");
      limit.rlim_cur = static_cast<rlim_t>(*run.fileSizeLimit);
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails("setrlimit failed\n");
    }
    if (run.withoutRoot && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ChildFails("cannot drop root\n");
    ::execve(argv[0], argv.data(), envp.data());
    ChildFails("exec failed\n");
  }
  ::close(out);
  ::close(err);
  pid_ = pid;
}

RunningChild::~RunningChild() {
  if (waited_ || pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void RunningChild::Signal(int sig) const { ::kill(pid_, sig); }

void RunningChild::AwaitError(const std::string& text) const {
  // The child's stderr is a file: looked at until the text is there (a hang guard
  // ends a wait that never comes true).
  const struct timespec step{0, 5'000'000};
  for (long waited = 0; waited < 120'000'000'000L; waited += step.tv_nsec) {
    if (ReadBytes(*capture_ / "err").find(text) != std::string::npos) return;
    ::nanosleep(&step, nullptr);
  }
  throw std::runtime_error("the child never wrote \"" + text + "\" on stderr");
}

ChildResult RunningChild::Wait() {
  int raw = 0;
  while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  waited_ = true;
  ChildResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = ReadBytes(*capture_ / "out");
  result.err = ReadBytes(*capture_ / "err");
  return result;
}

HoldPoint::HoldPoint(const std::string& fileName) : name_(fileName), fifo_(folder_ / "hold.fifo") {
  if (::mkfifo(fifo_.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + fifo_);
}

std::string HoldPoint::Environment() const { return "ORDWELL_TEST_HOLD=" + name_ + ":" + fifo_; }

namespace {
// Only a hang guard: a passing run is far quicker.
constexpr int kHangGuardMs = 120'000;

void AwaitReadable(int fd, const std::string& what) {
  struct pollfd p{fd, POLLIN, 0};
  int r;
  while ((r = ::poll(&p, 1, kHangGuardMs)) < 0 && errno == EINTR) {
  }
  if (r == 0) throw std::runtime_error("nothing came through " + what);
}
}  // namespace

HoldPoint::~HoldPoint() {
  if (fd_ >= 0) ::close(fd_);
}

int HoldPoint::AwaitHolder() {
  // Without a writer yet the FIFO reports nothing: the wait lasts until the holder
  // has written its line (one small write, so it comes whole).
  fd_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open " + fifo_);
  AwaitReadable(fd_, fifo_);
  char buffer[64] = {};
  ssize_t n = ::read(fd_, buffer, sizeof buffer - 1);
  if (n <= 0) throw std::runtime_error("no process id in " + fifo_);
  return std::atoi(buffer);
}

void HoldPoint::AwaitEnd() {
  // The holder's end closes when it ends: the read then meets the end of the FIFO.
  for (;;) {
    AwaitReadable(fd_, fifo_);
    char c = 0;
    ssize_t n = ::read(fd_, &c, 1);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace ordwell::testing
