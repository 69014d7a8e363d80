#include "window/win32/file_dialogs.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include "window/control_layout.h"
#include "platform/windows_api.h"

namespace ordwell::win32 {
namespace {

// Pairs of description and patterns, each ended by a NUL, the whole by another.
std::wstring FilterText(const std::vector<std::string>& filters) {
  std::wstring text;
  for (const std::string& filter : filters) {
    std::string patterns;
    for (const std::string& pattern : FilterPatterns(filter)) patterns += (patterns.empty() ? "" : ";") + pattern;
    text += Wide(filter) + L'\0' + Wide(patterns) + L'\0';
  }
  return text + L'\0';
}

// The common dialog with a buffer big enough for many long names.
struct OpenDialog {
  std::wstring filter, folder, title;
  std::wstring buffer = std::wstring(32768, L'\0');
  OPENFILENAMEW data{};

  OpenDialog(HWND owner, const std::vector<std::string>& filters, const std::string& initialFolder,
             const std::string& caption, DWORD flags)
      : filter(FilterText(filters)), folder(Wide(initialFolder)), title(Wide(caption)) {
    data.lStructSize = sizeof data;
    data.hwndOwner = owner;
    data.lpstrFilter = filter.c_str();
    data.nFilterIndex = 1;
    data.lpstrFile = buffer.data();
    data.nMaxFile = static_cast<DWORD>(buffer.size());
    data.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    data.lpstrTitle = title.empty() ? nullptr : title.c_str();
    data.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | flags;
  }
};

}  // namespace

std::optional<std::string> AskOpenFile(HWND owner, const std::vector<std::string>& filters,
                                       const std::string& initialFolder, const std::string& title) {
  OpenDialog dialog(owner, filters, initialFolder, title, 0);
  if (!GetOpenFileNameW(&dialog.data)) return std::nullopt;
  return Utf8(dialog.buffer.c_str());
}

std::vector<std::string> AskOpenFiles(HWND owner, const std::vector<std::string>& filters,
                                      const std::string& initialFolder, const std::string& title) {
  OpenDialog dialog(owner, filters, initialFolder, title, OFN_ALLOWMULTISELECT);
  if (!GetOpenFileNameW(&dialog.data)) return {};
  // One file: its path. Several: the folder, then each name, NUL between them.
  std::vector<std::wstring> parts;
  for (const wchar_t* part = dialog.buffer.c_str(); *part; part += parts.back().size() + 1) parts.emplace_back(part);
  if (parts.size() == 1) return {Utf8(parts[0])};
  std::vector<std::string> files;
  for (size_t i = 1; i < parts.size(); ++i) files.push_back(Utf8(parts[0] + L"\\" + parts[i]));
  return files;
}

std::optional<std::string> AskFolder(HWND owner, const std::string& title) {
  const std::wstring caption = Wide(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (!chosen) return std::nullopt;
  std::wstring path(MAX_PATH * 8, L'\0');
  const bool named = SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
  CoTaskMemFree(chosen);
  if (!named) return std::nullopt;
  return Utf8(path.c_str());
}

void ShowErrorBox(HWND owner, const std::string& message) {
  wchar_t title[256] = L"";
  if (owner) GetWindowTextW(owner, title, 256);
  MessageBoxW(owner, Wide(message).c_str(), title, MB_OK | MB_ICONERROR);
}

void OpenInFileManager(const std::string& folder) {
  ShellExecuteW(nullptr, L"explore", Wide(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace ordwell::win32
