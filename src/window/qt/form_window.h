#pragma once
// The window and the form behind it: QtFormUi shows, TForm1 decides. Creating it
// runs FormCreate; every click and close request goes to TForm1's handler.
#include "window/form1.h"
#include "window/qt/form_dialogs.h"
#include "window/qt/qt_form_ui.h"

namespace ordwell {

class FormWindow {
 public:
  FormWindow(ConversionServices services, ConverterWaitMode waitMode, FormDialogs& dialogs = StandardDialogs());
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  QtFormUi& Ui() { return ui_; }
  TForm1& Form() { return form_; }

 private:
  void ConnectHandlers();

  QtFormUi ui_;
  TForm1 form_;
};

}  // namespace ordwell
