// The Windows side of ChildRun: the program started with its output in files, in the
// given folder, with the given environment. The faults that only POSIX can put on a
// child (file-size limits, dropping root, signals, FIFO hold points) are refused:
// the tests that need them are POSIX only.
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <stdexcept>

#include "child_run.h"

namespace ordwell::testing {
namespace {

std::wstring Wide(const std::string& utf8) {
  std::filesystem::path p = std::filesystem::u8path(utf8);
  return p.wstring();
}

// This environment with `replacing` put in; the child gets LC_ALL=C.UTF-8 as on POSIX.
std::wstring ChildEnvironment(const std::vector<std::string>& replacing) {
  std::vector<std::wstring> env;
  for (const std::string& e : replacing) env.push_back(Wide(e));
  env.push_back(L"LC_ALL=C.UTF-8");
  auto replaced = [&](const wchar_t* entry) {
    for (const std::wstring& r : env)
      if (std::wcsncmp(entry, r.c_str(), r.find(L'=') + 1) == 0) return true;
    return false;
  };
  if (wchar_t* block = ::GetEnvironmentStringsW()) {
    for (const wchar_t* e = block; *e; e += std::wcslen(e) + 1)
      if (!replaced(e)) env.emplace_back(e);
    ::FreeEnvironmentStringsW(block);
  }
  std::wstring out;
  for (const std::wstring& e : env) out.append(e).push_back(L'\0');
  out.push_back(L'\0');
  return out;
}

// The command line the C runtime splits back into these arguments.
std::wstring CommandLine(const std::vector<std::string>& args) {
  std::wstring line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += L' ';
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : Wide(arg)) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

HANDLE Inheritable(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

unsigned UnprivilegedUid() { return 0; }

ChildResult RunChild(const ChildRun& run) { return RunningChild(run).Wait(); }

RunningChild::RunningChild(const ChildRun& run) : capture_(std::make_unique<TempDir>()) {
  if (run.fileSizeLimit || run.withoutRoot || run.removeWorkingDir)
    throw std::runtime_error("file-size limits, dropping root and removing the working folder are POSIX only");
  HANDLE out = Inheritable(*capture_ / "out"), err = Inheritable(*capture_ / "err");
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nul = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                             nullptr);
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot capture the child's output");
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = nul;
  start.hStdOutput = out;
  start.hStdError = err;
  std::wstring commandLine = CommandLine(run.args);
  std::wstring environment = ChildEnvironment(run.env);
  PROCESS_INFORMATION started{};
  // No application name: the system finds "ordwell" as "ordwell.exe".
  const BOOL ok = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                   environment.data(), Wide(run.workingDir).c_str(), &start, &started);
  ::CloseHandle(out);
  ::CloseHandle(err);
  if (nul != INVALID_HANDLE_VALUE) ::CloseHandle(nul);
  if (!ok) throw std::runtime_error("cannot start " + run.args.front());
  ::CloseHandle(started.hThread);
  process_ = started.hProcess;
  pid_ = static_cast<int>(started.dwProcessId);
}

RunningChild::~RunningChild() {
  if (process_ == nullptr) return;
  if (!waited_) {
    ::TerminateProcess(process_, 137);
    ::WaitForSingleObject(process_, INFINITE);
  }
  ::CloseHandle(process_);
}

void RunningChild::Signal(int) const { throw std::runtime_error("signals are POSIX only"); }

void RunningChild::AwaitError(const std::string& text) const {
  // A hang guard ends a wait that never comes true.
  for (int waited = 0; waited < 120'000; waited += 5) {
    if (ReadBytes(*capture_ / "err").find(text) != std::string::npos) return;
    ::Sleep(5);
  }
  throw std::runtime_error("the child never wrote \"" + text + "\" on stderr");
}

ChildResult RunningChild::Wait() {
  ::WaitForSingleObject(process_, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  waited_ = true;
  ChildResult result;
  result.status = static_cast<int>(code);
  result.out = ReadBytes(*capture_ / "out");
  result.err = ReadBytes(*capture_ / "err");
  return result;
}

HoldPoint::HoldPoint(const std::string& fileName) : name_(fileName) {
  throw std::runtime_error("hold points are POSIX only");
}
HoldPoint::~HoldPoint() = default;
std::string HoldPoint::Environment() const { return std::string(); }
int HoldPoint::AwaitHolder() { return -1; }
void HoldPoint::AwaitEnd() {}

}  // namespace ordwell::testing
