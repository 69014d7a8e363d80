// The converter as a child process: started suspended into a job object that ends it
// with this process, however this one ends; stopped through an event it waits on, so
// that it removes its own partial files, as SIGTERM lets it on POSIX.
#include <vector>

#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "platform/run_cleanup.h"
#include "platform/temporary_files.h"
#include "platform/windows_api.h"
#include "platform/windows_stop_event.h"
#include "util/errors.h"

namespace ordwell {
namespace {

// What a stop needs of a started child; its address is the child's ChildHandle.
struct StartedChild {
  OwnedHandle process;
  OwnedHandle stopEvent;
  std::string folder;
};

// Every child joins this job: closed when this process ends, it ends them.
HANDLE TheJob() {
  static HANDLE job = [] {
    HANDLE h = ::CreateJobObjectW(nullptr, nullptr);
    if (h) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      ::SetInformationJobObject(h, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return h;
  }();
  return job;
}

class WindowsChild : public ChildProcess {
 public:
  WindowsChild(std::unique_ptr<StartedChild> child, OwnedHandle errors)
      : child_(std::move(child)), errors_(std::move(errors)) {}
  ~WindowsChild() override {
    if (!status_) {
      auto hold = HoldCleanup();
      StopProcess(Handle());
      ForgetChild(Handle());
    }
  }

  std::optional<int> Poll() override {
    Drain();
    if (status_) return status_;
    auto hold = HoldCleanup();
    if (::WaitForSingleObject(child_->process.get(), 0) == WAIT_OBJECT_0) {
      DWORD code = 0;
      ::GetExitCodeProcess(child_->process.get(), &code);
      ForgetChild(Handle());
      status_ = static_cast<int>(code);
      Drain();
    }
    return status_;
  }

  void Kill() override {
    if (status_) return;
    auto hold = HoldCleanup();
    status_ = StopProcess(Handle());
    ForgetChild(Handle());
    Drain();
  }

  std::string ErrorOutput() override {
    Drain();
    return text_;
  }

 private:
  ChildHandle Handle() const { return reinterpret_cast<ChildHandle>(child_.get()); }

  void Drain() {
    char buf[4096];
    while (errors_) {
      DWORD available = 0, n = 0;
      if (!::PeekNamedPipe(errors_.get(), nullptr, 0, nullptr, &available, nullptr)) {
        errors_.Reset();  // the child closed its end
        return;
      }
      if (available == 0) return;
      if (!::ReadFile(errors_.get(), buf, sizeof buf, &n, nullptr) || n == 0) return;
      // Keep the message readable; a runaway writer cannot fill memory.
      if (text_.size() < 65536) text_.append(buf, n);
    }
  }

  std::unique_ptr<StartedChild> child_;
  OwnedHandle errors_;
  std::optional<int> status_;
  std::string text_;
};

[[noreturn]] void CannotStart(const std::string& executable, const std::string& reason) {
  throw ProcessError("Cannot start the converter \"" + executable + "\": " + reason);
}

bool IsHandedDownEntry(std::wstring_view entry) {
  for (const std::string& name : {HandedDownLockEnvironment(0), StopEventEnvironment(0)}) {
    const std::wstring prefix = Wide(name.substr(0, name.find('=') + 1));
    if (entry.size() >= prefix.size() && ::CompareStringOrdinal(entry.data(), static_cast<int>(prefix.size()),
                                                                 prefix.data(), static_cast<int>(prefix.size()),
                                                                 TRUE) == CSTR_EQUAL)
      return true;
  }
  return false;
}

// This environment, with the lock and the stop event handed down to the child.
std::wstring ChildEnvironment(std::intptr_t lock, HANDLE stopEvent) {
  std::wstring block;
  if (wchar_t* env = ::GetEnvironmentStringsW()) {
    for (const wchar_t* e = env; *e; e += std::wcslen(e) + 1)
      if (!IsHandedDownEntry(e)) block.append(e).push_back(L'\0');
    ::FreeEnvironmentStringsW(env);
  }
  if (lock >= 0) block.append(Wide(HandedDownLockEnvironment(lock))).push_back(L'\0');
  block.append(Wide(StopEventEnvironment(reinterpret_cast<std::intptr_t>(stopEvent)))).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

class Launcher : public ProcessLauncher {
 public:
  std::unique_ptr<ChildProcess> Start(const std::string& executable,
                                      const std::string& workingDirectory) override {
    if (!RealFileSystem().FileExists(executable)) CannotStart(executable, "No such file or directory");
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) CannotStart(executable, LastSystemReason());
    OwnedHandle errors(readEnd), childErrors(writeEnd);
    ::SetHandleInformation(errors.get(), HANDLE_FLAG_INHERIT, 0);
    OwnedHandle nul(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                  OPEN_EXISTING, 0, nullptr));
    auto child = std::make_unique<StartedChild>();
    child->stopEvent = OwnedHandle(::CreateEventW(&inherited, TRUE, FALSE, nullptr));
    child->folder = workingDirectory;
    if (!nul || !child->stopEvent) CannotStart(executable, LastSystemReason());

    // Only these handles go to the child, the lock among them for the time of the start.
    const std::intptr_t lock = HandedDownLockDescriptor();
    std::vector<HANDLE> handed{nul.get(), childErrors.get(), child->stopEvent.get()};
    if (lock >= 0) {
      handed.push_back(reinterpret_cast<HANDLE>(lock));
      ::SetHandleInformation(handed.back(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributeSpace(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeSpace.data());
    const bool listed = ::InitializeProcThreadAttributeList(attributes, 1, 0, &size) &&
                        ::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handed.data(),
                                                    handed.size() * sizeof(HANDLE), nullptr, nullptr);
    STARTUPINFOEXW start{};
    start.StartupInfo.cb = sizeof start;
    start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    start.StartupInfo.hStdInput = nul.get();
    start.StartupInfo.hStdOutput = nul.get();
    start.StartupInfo.hStdError = childErrors.get();
    if (listed) start.lpAttributeList = attributes;

    const std::wstring program = SystemPath(executable);
    std::wstring commandLine = L"\"" + Wide(executable) + L"\"";
    std::wstring environment = ChildEnvironment(lock, child->stopEvent.get());
    const std::wstring folder = SystemPath(workingDirectory);
    PROCESS_INFORMATION started{};
    auto hold = HoldCleanup();
    // Hidden, no console of its own: this process stops it, not the console's keys.
    const BOOL ok = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                     CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW |
                                         (listed ? EXTENDED_STARTUPINFO_PRESENT : 0),
                                     environment.data(), folder.empty() ? nullptr : folder.c_str(),
                                     &start.StartupInfo, &started);
    const DWORD error = ::GetLastError();
    if (lock >= 0) ::SetHandleInformation(reinterpret_cast<HANDLE>(lock), HANDLE_FLAG_INHERIT, 0);
    if (listed) ::DeleteProcThreadAttributeList(attributes);
    if (!ok) CannotStart(executable, SystemReason(error));
    child->process = OwnedHandle(started.hProcess);
    OwnedHandle thread(started.hThread);
    if (HANDLE job = TheJob()) ::AssignProcessToJobObject(job, started.hProcess);
    ::ResumeThread(started.hThread);
    RegisterChild(reinterpret_cast<ChildHandle>(child.get()));
    return std::make_unique<WindowsChild>(std::move(child), std::move(errors));
  }
};

}  // namespace

int StopProcess(ChildHandle handle) {
  auto* child = reinterpret_cast<StartedChild*>(handle);
  constexpr DWORD kGraceMilliseconds = 5000;
  ::SetEvent(child->stopEvent.get());
  if (::WaitForSingleObject(child->process.get(), kGraceMilliseconds) != WAIT_OBJECT_0) {
    ::TerminateProcess(child->process.get(), 128 + 9);
    ::WaitForSingleObject(child->process.get(), INFINITE);
    // Ended at once, it could not remove its partial files: they are dead ones now.
    RemoveAbandonedTemporaries(child->folder);
  }
  DWORD code = 128 + 9;
  ::GetExitCodeProcess(child->process.get(), &code);
  return static_cast<int>(code);
}

ProcessLauncher& SystemProcessLauncher() {
  static Launcher instance;
  return instance;
}

}  // namespace ordwell
