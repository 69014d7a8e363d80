#include "platform/held_file.h"

#include "platform/windows_api.h"

namespace ordwell {
namespace {

class WindowsHeldFile : public HeldFile {
 public:
  WindowsHeldFile(OwnedHandle handle, Kind kind, std::string path)
      : handle_(std::move(handle)), kind_(kind), path_(std::move(path)) {}

  Kind kind() const override { return kind_; }

  size_t ReadSome(char* into, size_t size) override {
    DWORD n = 0;
    if (!::ReadFile(handle_.get(), into, static_cast<DWORD>(size), &n, nullptr)) return 0;
    return n;
  }

  // Held open without FILE_SHARE_DELETE, the file cannot be renamed or removed
  // meanwhile: its name reaches this very file.
  std::string NameForOpening() const override { return path_; }

 private:
  OwnedHandle handle_;
  Kind kind_;
  std::string path_;
};

}  // namespace

std::unique_ptr<HeldFile> HoldFile(const std::string& path, std::string& reason) {
  OwnedHandle h(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h) {
    reason = LastSystemReason();
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  HeldFile::Kind kind = HeldFile::Kind::kOther;
  if (::GetFileInformationByHandle(h.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    kind = HeldFile::Kind::kFolder;
  else if (::GetFileType(h.get()) == FILE_TYPE_DISK)
    kind = HeldFile::Kind::kRegular;
  return std::make_unique<WindowsHeldFile>(std::move(h), kind, path);
}

}  // namespace ordwell
