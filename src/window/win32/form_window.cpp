#include "window/win32/form_window.h"

namespace ordwell::win32 {

FormWindow::FormWindow(ConversionServices services, ConverterWaitMode waitMode)
    : form_(ui_, std::move(services), waitMode) {
  ui_.onButton = [this](Button button) {
    switch (button) {
      case Button::RdBtn:
        return form_.RdBtnClick();
      case Button::ExitBtn:
        return form_.ExitBtnClick();
      case Button::OrgBtn:
        return form_.OrgBtnClick();
      case Button::OtherBtn:
        return form_.OtherBtnClick();
    }
  };
  // Only a change of the selection counts; clicking the selected item again does nothing.
  ui_.onPositionItem = [this](int item) {
    if (form_.PositionMode() != item) form_.RG_POSClick(item);
  };
  ui_.closeQuery = [this] { return form_.FormCloseQuery(); };
  form_.FormCreate();
}

}  // namespace ordwell::win32
