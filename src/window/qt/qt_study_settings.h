#pragma once
// The study's settings in the user's QSettings.
#include <QSettings>
#include <string>

#include "window/study_settings.h"

namespace ordwell {

class QtStudySettings : public StudySettings {
 public:
  explicit QtStudySettings(QSettings& settings) : settings_(settings) {}
  std::string Value(const std::string& key) const override {
    return settings_.value(QString::fromStdString(key)).toString().toStdString();
  }
  void SetValue(const std::string& key, const std::string& value) override {
    settings_.setValue(QString::fromStdString(key), QString::fromStdString(value));
  }

 private:
  QSettings& settings_;
};

}  // namespace ordwell
