#include "window/win32/registry_settings.h"

#include <utility>

#include "platform/windows_api.h"

namespace ordwell::win32 {
namespace {

// The registry key and the value's name of a "group/name" key.
std::pair<std::wstring, std::wstring> Place(const std::string& root, const std::string& key) {
  std::string path = root;
  std::string name = key;
  const size_t slash = key.rfind('/');
  if (slash != std::string::npos) {
    std::string group = key.substr(0, slash);
    for (char& c : group)
      if (c == '/') c = '\\';
    path += "\\" + group;
    name = key.substr(slash + 1);
  }
  return {Wide(path), Wide(name)};
}

}  // namespace

std::string RegistrySettings::Value(const std::string& key) const {
  const auto [path, name] = Place(root_, key);
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      bytes < sizeof(wchar_t))
    return {};
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
      ERROR_SUCCESS)
    return {};
  return Utf8(text.c_str());
}

// A setting that cannot be kept is not worth a message: the next run asks again.
void RegistrySettings::SetValue(const std::string& key, const std::string& value) {
  const auto [path, name] = Place(root_, key);
  const std::wstring text = Wide(value);
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS)
    return;
  RegSetValueExW(opened, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
}

}  // namespace ordwell::win32
