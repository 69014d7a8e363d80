#pragma once
// The study's settings in the user's part of the registry, laid out as the Qt window
// keeps them on Windows: "study/filesFolder" is the value filesFolder of the key
// Software\Ordwell\ordwell\study.
#include <string>

#include "window/study_settings.h"

namespace ordwell::win32 {

class RegistrySettings : public StudySettings {
 public:
  explicit RegistrySettings(std::string root = "Software\\Ordwell\\ordwell") : root_(std::move(root)) {}
  std::string Value(const std::string& key) const override;
  void SetValue(const std::string& key, const std::string& value) override;

 private:
  std::string root_;
};

}  // namespace ordwell::win32
