#include "platform/temporary_files.h"

#include "platform/file_system.h"
#include "platform/windows_api.h"

namespace ordwell {

void RemoveAbandonedTemporaries(const std::string& folder) {
  const std::string where = folder.empty() ? "." : folder;
  WIN32_FIND_DATAW found;
  HANDLE h = ::FindFirstFileW(SystemPath(JoinPath(where, ".ordwell-*.tmp")).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = Utf8(found.cFileName);
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        !AbandonedTemporary(name))
      continue;
    // A process on another machine writing into a shared folder still has the file
    // open: shared with nobody, the open fails then.
    OwnedHandle file(::CreateFileW(SystemPath(JoinPath(where, name)).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) continue;
    FILE_DISPOSITION_INFO dispose{TRUE};
    ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &dispose, sizeof dispose);
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
}

}  // namespace ordwell
