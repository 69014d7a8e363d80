#include "window/form_ui.h"

namespace ordwell {

const char* PanelName(Panel p) {
  static const char* const names[] = {"P_FILE", "P_TYP", "P_ORG", "P_OTHER", "P_TYP1", "P_SNIRF", "P_MSG"};
  return names[static_cast<int>(p)];
}

const char* ButtonName(Button b) {
  static const char* const names[] = {"RdBtn", "ExitBtn", "OrgBtn", "OtherBtn"};
  return names[static_cast<int>(b)];
}

}  // namespace ordwell
