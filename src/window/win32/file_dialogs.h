#pragma once
// The system's modal dialogs: opening files, picking a folder, the error box.
#include "platform/windows_api.h"

#include <optional>
#include <string>
#include <vector>

namespace ordwell::win32 {

// `filters` in the "Description (*.a *.b)" form. The chosen file's full path; nothing
// when cancelled.
std::optional<std::string> AskOpenFile(HWND owner, const std::vector<std::string>& filters,
                                       const std::string& initialFolder, const std::string& title = {});
// Several files at once; none when cancelled.
std::vector<std::string> AskOpenFiles(HWND owner, const std::vector<std::string>& filters,
                                      const std::string& initialFolder, const std::string& title);
// A folder; nothing when cancelled.
std::optional<std::string> AskFolder(HWND owner, const std::string& title);

// The standard error box, titled with the window's caption.
void ShowErrorBox(HWND owner, const std::string& message);

// The folder in the system's file manager.
void OpenInFileManager(const std::string& folder);

}  // namespace ordwell::win32
