#pragma once
// <windows.h> for the platform's Windows files, without the macros that would rename
// the FileSystem's methods (DeleteFile, CreateFile, CopyFile), and the conversions at
// the system's boundary: UTF-8 inside, UTF-16 in every call.
#include <windows.h>
#undef DeleteFile
#undef CreateFile
#undef CopyFile

#include <string>
#include <string_view>

namespace ordwell {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A path as the wide calls take it; a long absolute one gets the "\\?\" prefix that
// lifts the 260-character limit.
std::wstring SystemPath(const std::string& path);

// The system's reason for `error`: the POSIX build's words where the error is one of
// theirs (so that messages read the same on both), else the system's own text.
std::string SystemReason(DWORD error);
inline std::string LastSystemReason() { return SystemReason(::GetLastError()); }

// A handle closed when it goes out of scope.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : h_(other.Release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = other.Release();
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  HANDLE Release() {
    HANDLE h = h_;
    h_ = nullptr;
    return h;
  }
  void Reset() {
    if (h_) ::CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_ = nullptr;
};

}  // namespace ordwell
