#pragma once
// The window and the form behind it: Win32FormUi shows, TForm1 decides. Creating it
// runs FormCreate; every click and close request goes to TForm1's handler.
#include "window/form1.h"
#include "window/win32/win32_form_ui.h"

namespace ordwell::win32 {

class FormWindow {
 public:
  FormWindow(ConversionServices services, ConverterWaitMode waitMode);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Win32FormUi& Ui() { return ui_; }
  TForm1& Form() { return form_; }

 private:
  Win32FormUi ui_;
  TForm1 form_;
};

}  // namespace ordwell::win32
