#include "platform/run_cleanup.h"

#include <algorithm>
#include <condition_variable>
#include <vector>

#include "platform/system_calls.h"

namespace ordwell {
namespace {

struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::string> temporaries;
  std::vector<ChildHandle> children;
  std::string work;
  // Sections that a stop waits for, and whether a stop has arrived.
  int noStopSections = 0;
  bool stopping = false;
  std::condition_variable_any sectionsChanged;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // never destroyed: the signal thread may outlive main
  return *registry;
}

}  // namespace

void EndRun(const std::string& program, const char* cause, int status) {
  Registry& r = TheRegistry();
  std::unique_lock hold(r.mutex);
  r.stopping = true;
  r.sectionsChanged.notify_all();
  r.sectionsChanged.wait(hold, [&r] { return r.noStopSections == 0; });
  hold.release();  // kept: nothing may create or rename after this point
  for (ChildHandle child : r.children) StopProcess(child);
  for (const std::string& path : r.temporaries) RemoveQuietly(path);
  std::string line = program + ": stopped by " + cause;
  if (!r.work.empty()) line += " while " + r.work;
  EndProcessSaying(line + "\n", status);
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

void RegisterChild(ChildHandle child) {
  auto hold = HoldCleanup();
  TheRegistry().children.push_back(child);
}

void ForgetChild(ChildHandle child) {
  auto hold = HoldCleanup();
  auto& list = TheRegistry().children;
  list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

void SetCurrentWork(const std::string& what) {
  auto hold = HoldCleanup();
  TheRegistry().work = what;
}

NoStopSection::NoStopSection() {
  Registry& r = TheRegistry();
  std::unique_lock hold(r.mutex);
  // A stop that came first ends the process before the section begins.
  r.sectionsChanged.wait(hold, [&r] { return !r.stopping; });
  ++r.noStopSections;
}

NoStopSection::~NoStopSection() {
  Registry& r = TheRegistry();
  std::unique_lock hold(r.mutex);
  if (--r.noStopSections > 0) return;
  r.sectionsChanged.notify_all();
  // A stop that waited for this section ends the process now, before the run goes on.
  if (r.stopping) r.sectionsChanged.wait(hold, [] { return false; });
}

void WaitForStop() {
  Registry& r = TheRegistry();
  std::unique_lock hold(r.mutex);
  r.sectionsChanged.wait(hold, [&r] { return r.stopping; });
}

}  // namespace ordwell
