// The window build of the tool on Windows: one main window on the real machine.
#include "platform/windows_api.h"
#include <commctrl.h>
#include <objbase.h>

#include <iostream>

#include "batch/file_batch.h"
#include "core/machine_services.h"
#include "platform/program_arguments.h"
#include "window/run_window.h"
#include "window/win32/form_window.h"
#include "window/win32/registry_settings.h"
#include "window/win32/study_view.h"

namespace ordwell {
namespace {

// Started from the file manager, the program got a console of its own: the window
// needs none.
void LetGoOfOwnConsole() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

// A window station whose windows nobody sees (a service's) is no display.
bool StationShowsWindows() {
  USEROBJECTFLAGS flags{};
  return !GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, nullptr) ||
         (flags.dwFlags & WSF_VISIBLE);
}

void RunNativeWindow(const std::vector<std::string>& files) {
  win32::FormWindow window(MachineServices(), ConverterWaitMode::kPollForOutput);
  LetGoOfOwnConsole();
  win32::RegistrySettings settings;
  win32::StudyView study(window, MachineServices(), settings);
  window.Ui().ShowCentred();
  // The files a file manager passes ("Open with"), or named on the command line.
  if (!files.empty()) study.AddPaths(files);
  // Closing the window (Exit or the close box) ends the loop once the handler that
  // is running, if any, has returned.
  window.Ui().RunUntilClosed();
}

}  // namespace

int RunWindow(int argc, char** argv) {
  if (!StationShowsWindows()) {
    std::cerr << kNoDisplay;
    return kExitUsage;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);  // the folder dialog
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  int status = kExitConverted;
  try {
    RunNativeWindow(ProgramArguments(argc, argv));
  } catch (const NoDisplay&) {
    std::cerr << kNoDisplay << std::flush;
    status = kExitUsage;
  }
  CoUninitialize();
  return status;
}

}  // namespace ordwell
