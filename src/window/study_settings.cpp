#include "window/study_settings.h"

namespace ordwell {

void RememberPositionSource(const TForm1& form, StudySettings& settings) {
  const bool user = form.PositionMode() == 1;
  settings.SetValue(kPositionSourceKey, user ? "user" : "standard");
  if (!user) return;
  settings.SetValue(kOriginKey, form.Text(Panel::P_ORG));
  settings.SetValue(kOthersKey, form.Text(Panel::P_OTHER));
}

void RestorePositionSource(TForm1& form, const StudySettings& settings) {
  if (settings.Value(kPositionSourceKey) != "user" || form.PositionMode() != 0) return;
  form.RestoreUserPositionFiles(settings.Value(kOriginKey), settings.Value(kOthersKey));
}

}  // namespace ordwell
