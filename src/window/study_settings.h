#pragma once
// What the study remembers between runs: the last folders and the form's position
// source. Each window keeps the values where its system keeps such things.
#include <string>

#include "window/form1.h"

namespace ordwell {

class StudySettings {
 public:
  virtual ~StudySettings() = default;
  // Empty when never set.
  virtual std::string Value(const std::string& key) const = 0;
  virtual void SetValue(const std::string& key, const std::string& value) = 0;
};

inline constexpr const char* kFilesFolderKey = "study/filesFolder";
inline constexpr const char* kSnirfFolderKey = "study/snirfFolder";
inline constexpr const char* kBidsFolderKey = "study/bidsFolder";
inline constexpr const char* kPositionSourceKey = "study/positionSource";  // "standard" or "user"
inline constexpr const char* kOriginKey = "study/originFile";
inline constexpr const char* kOthersKey = "study/othersFile";

// The form's position source, and with the user's source its two files.
void RememberPositionSource(const TForm1& form, StudySettings& settings);
// Once the study opens, and only while the form is as it started: the form alone
// always starts with the standard library.
void RestorePositionSource(TForm1& form, const StudySettings& settings);

}  // namespace ordwell
