#include "window/form1.h"

namespace ordwell {

TForm1::TForm1(FormUi& ui, ConversionServices services, ConverterWaitMode waitMode)
    : ui_(ui), services_(std::move(services)), waitMode_(waitMode) {}

template <typename Body>
void TForm1::Guarded(Body&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    lastOutcome_ = ReadOutcome::kFailed;
    lastError_ = "Not enough memory";
    ui_.ShowError(lastError_);
  } catch (const std::exception& e) {
    lastOutcome_ = ReadOutcome::kFailed;
    lastError_ = e.what();
    ui_.ShowError(lastError_);
  }
}

void TForm1::SetText(Panel panel, const std::string& text) {
  panels_[static_cast<int>(panel)] = text;
  ui_.ShowText(panel, text);
}

void TForm1::SetEnabled(Button button, bool enabled) {
  enabled_[static_cast<int>(button)] = enabled;
  // The read button stays off while a conversion waits for the converter.
  ui_.ShowEnabled(button, enabled && !(button == Button::RdBtn && converterWaiting_));
}

void TForm1::Waiting(bool on) {
  converterWaiting_ = on;
  SetEnabled(Button::RdBtn, Enabled(Button::RdBtn));
}

void TForm1::Hourglass(bool on) { ui_.SetCursor(on ? CursorShape::Hourglass : CursorShape::Default); }

void TForm1::Stopped() {
  SetText(Panel::P_MSG, "");
  SetText(Panel::P_FILE, "");
  SetText(Panel::P_SNIRF, "");
}

void TForm1::DataFileWithdrawn() {
  SetText(Panel::P_FILE, "");
  SetText(Panel::P_TYP, typeBeforeRead_);
}

void TForm1::FolderBusy(const std::string& baseFolder) {
  if (notice_) notice_("waiting for another conversion in \"" + baseFolder + "\" to end");
}

void TForm1::FormCreate() {
  start_ = StartConversions(services_);
  if (!start_.baseFolderError.empty()) {
    startupError_ = start_.baseFolderError;
    ui_.ShowError(startupError_);
  }
  usrPos3DDir_ = JoinPath(start_.baseFolder, "USR_POS3D");

  positionMode_ = 0;
  ui_.ShowPositionMode(0);
  for (Panel p : {Panel::P_FILE, Panel::P_TYP, Panel::P_ORG, Panel::P_OTHER, Panel::P_TYP1, Panel::P_SNIRF, Panel::P_MSG})
    SetText(p, "");
  SetEnabled(Button::RdBtn, true);
  SetEnabled(Button::ExitBtn, true);
  SetEnabled(Button::OrgBtn, false);
  SetEnabled(Button::OtherBtn, false);
  if (start_.baseFolder.empty()) return;  // the error above says why

  if (!start_.library.error.empty()) {
    startupError_ = start_.library.error;
    ui_.ShowError(startupError_);
  }
}

void TForm1::UpdateReadButton() {
  SetEnabled(Button::RdBtn, !Text(Panel::P_ORG).empty() && !Text(Panel::P_OTHER).empty());
}

void TForm1::RG_POSClick(int item) {
  positionMode_ = item == 1 ? 1 : 0;
  ui_.ShowPositionMode(positionMode_);
  bool user = positionMode_ == 1;
  SetEnabled(Button::OrgBtn, user);
  SetEnabled(Button::OtherBtn, user);
  SetEnabled(Button::RdBtn, !user);
  for (Panel p : {Panel::P_ORG, Panel::P_OTHER, Panel::P_TYP, Panel::P_TYP1, Panel::P_MSG}) SetText(p, "");
}

void TForm1::OrgBtnClick() {
  Guarded([&] {
    std::optional<std::string> chosen = ui_.AskOpenFile(Dialog::OpenDialog2, usrPos3DDir_);
    if (!chosen) return;
    SetText(Panel::P_ORG, *chosen);
    UpdateReadButton();
  });
}

void TForm1::OtherBtnClick() {
  Guarded([&] {
    SetText(Panel::P_TYP1, "");
    std::optional<std::string> chosen = ui_.AskOpenFile(Dialog::OpenDialog3, usrPos3DDir_);
    if (!chosen) return;
    SetText(Panel::P_OTHER, *chosen);
    UpdateReadButton();
    const std::string& other = Text(Panel::P_OTHER);
    if (!other.empty() && services_.fs.FileExists(other))
      SetText(Panel::P_TYP1, SensorTypeOfOthersFile(services_.fs, other));
  });
}

void TForm1::RestoreUserPositionFiles(const std::string& origin, const std::string& others) {
  if (origin.empty() || others.empty() || !services_.fs.FileExists(origin) || !services_.fs.FileExists(others)) return;
  RG_POSClick(1);
  SetText(Panel::P_ORG, origin);
  SetText(Panel::P_OTHER, others);
  UpdateReadButton();
  SetText(Panel::P_TYP1, SensorTypeOfOthersFile(services_.fs, others));
}

void TForm1::ExitBtnClick() {
  abortRequested_ = true;
  ui_.CloseWindow();
}

bool TForm1::FormCloseQuery() {
  abortRequested_ = true;
  return true;
}

void TForm1::RdBtnClick() {
  if (converterWaiting_) {
    // The set would be rewritten under the converter's feet.
    lastOutcome_ = ReadOutcome::kRefused;
    lastError_ = "A conversion is still waiting for the converter; start the next one when it has ended";
    ui_.ShowError(lastError_);
    return;
  }
  lastOutcome_ = ReadOutcome::kNone;
  lastError_.clear();
  ReleaseBaseFolder();
  Guarded([&] { ReadCommand(); });
  if (!keepBaseFolder_) ReleaseBaseFolder();
}

ConversionRequest TForm1::RequestFor(const std::string& dataFile) const {
  ConversionRequest request;
  request.dataFile = dataFile;
  request.baseFolder = start_.baseFolder;
  if (positionMode_ == 1)
    request.user = UserPositionFiles{Text(Panel::P_ORG), Text(Panel::P_OTHER), Text(Panel::P_TYP1), false};
  else
    request.standard = &start_.library;
  request.converterWait = waitMode_;
  return request;
}

void TForm1::ReadCommand() {
  abortRequested_ = false;
  SetText(Panel::P_MSG, "");
  SetText(Panel::P_SNIRF, "");
  SetText(Panel::P_FILE, "");

  std::optional<std::string> chosen = ui_.AskOpenFile(Dialog::OpenDialog1, start_.baseFolder);
  if (!chosen) {
    lastOutcome_ = ReadOutcome::kCancelled;
    return;
  }
  typeBeforeRead_ = Text(Panel::P_TYP);
  ConversionResult result = Convert(RequestFor(*chosen), services_, *this);
  baseFolder_ = std::move(result.baseFolder);
  ShowResult(result);
}

void TForm1::ShowResult(const ConversionResult& result) {
  switch (result.outcome) {
    case ConversionOutcome::kConverted:
      lastOutcome_ = ReadOutcome::kConverted;
      return;
    case ConversionOutcome::kNotDataFile:
      lastOutcome_ = ReadOutcome::kNotDataFile;
      return;
    case ConversionOutcome::kTooShort:
      lastOutcome_ = ReadOutcome::kTooShort;
      return;
    case ConversionOutcome::kSensorTypeError:
      SetText(Panel::P_MSG, kSensorTypeErrorText);
      lastOutcome_ = ReadOutcome::kSensorTypeError;
      return;
    case ConversionOutcome::kStopped:
      lastOutcome_ = ReadOutcome::kAborted;
      return;
    case ConversionOutcome::kFailed:
      lastOutcome_ = ReadOutcome::kFailed;
      lastError_ = result.error;
      ui_.ShowError(lastError_);
      return;
  }
}

}  // namespace ordwell
