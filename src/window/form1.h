#pragma once
// The main form: every handler of the tool. It keeps the state of the controls and
// shows it through a FormUi; a read command becomes one request to the conversion
// core, whose news and result the form shows in its panels.
#include <array>
#include <functional>
#include <string>

#include "core/conversion.h"
#include "core/start_up.h"
#include "window/form_ui.h"

namespace ordwell {

// How a read command ended.
enum class ReadOutcome {
  kNone,
  kRefused,          // another conversion is still waiting for the converter
  kCancelled,        // the data file dialog was cancelled
  kNotDataFile,      // neither ".datx" nor ".dat"
  kTooShort,         // fewer lines than the kind needs
  kSensorTypeError,  // "Sensor Type Error"
  kFailed,           // an error ended the command (see LastError)
  kAborted,          // Exit or the close box during the converter or the folder wait
  kConverted,        // the SNIRF copy is in P_SNIRF
};

class TForm1 : private ConversionObserver {
 public:
  TForm1(FormUi& ui, ConversionServices services, ConverterWaitMode waitMode);

  // Handlers.
  void FormCreate();
  void RdBtnClick();
  void RG_POSClick(int item);
  void OrgBtnClick();
  void OtherBtnClick();
  void ExitBtnClick();
  bool FormCloseQuery();

  // The controls' state as the user sees it.
  const std::string& Text(Panel panel) const { return panels_[static_cast<int>(panel)]; }
  bool Enabled(Button button) const { return enabled_[static_cast<int>(button)]; }
  int PositionMode() const { return positionMode_; }
  bool AbortRequested() const { return abortRequested_; }
  // The user's position files of an earlier run, as OrgBtn and OtherBtn would set
  // them; nothing when either file is gone.
  void RestoreUserPositionFiles(const std::string& origin, const std::string& others);
  // A conversion of the form waits (for its folder or the converter).
  bool Converting() const { return converterWaiting_; }

  ReadOutcome LastOutcome() const { return lastOutcome_; }
  const std::string& LastError() const { return lastError_; }
  // The error raised while the form started (no current folder, a broken library file).
  const std::string& StartupError() const { return startupError_; }

  // Other locks than the services' (a test's).
  void UseFolderLocks(FolderLocks& locks) { services_.folderLocks = &locks; }
  // Told when a read command begins to wait for another conversion in the base folder.
  void OnNotice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }

  // Keeps the base folder after a read until ReleaseBaseFolder() instead of letting
  // it go when the read command ends.
  void KeepBaseFolderAfterRead(bool keep) { keepBaseFolder_ = keep; }
  void ReleaseBaseFolder() { baseFolder_.Release(); }

  const std::string& BaseDir() const { return start_.baseFolder; }
  std::string TempDir() const { return TempFolderOf(start_.baseFolder); }

 private:
  // ConversionObserver: the conversion's news in the panels.
  void Status(const std::string& text) override { SetText(Panel::P_MSG, text); }
  void DataFileOpened(const std::string& path) override { SetText(Panel::P_FILE, path); }
  void SensorTypeRead(const std::string& text) override { SetText(Panel::P_TYP, text); }
  void DataFileWithdrawn() override;
  void FolderBusy(const std::string& baseFolder) override;
  void Waiting(bool on) override;
  void Hourglass(bool on) override;
  void Copied(const std::string& snirfPath) override { SetText(Panel::P_SNIRF, snirfPath); }
  void Stopped() override;
  void ProcessMessages() override { ui_.ProcessMessages(); }
  bool StopRequested() override { return abortRequested_; }

  void SetText(Panel panel, const std::string& text);
  void SetEnabled(Button button, bool enabled);
  void UpdateReadButton();
  // Runs a handler body; an error ends it and goes to the error box.
  template <typename Body>
  void Guarded(Body&& body);

  void ReadCommand();
  ConversionRequest RequestFor(const std::string& dataFile) const;
  void ShowResult(const ConversionResult& result);

  FormUi& ui_;
  ConversionServices services_;
  ConverterWaitMode waitMode_;

  std::array<std::string, kPanelCount> panels_{};
  std::array<bool, kButtonCount> enabled_{};
  int positionMode_ = 0;
  bool abortRequested_ = false;
  bool converterWaiting_ = false;
  ReadOutcome lastOutcome_ = ReadOutcome::kNone;
  std::string lastError_;
  std::string startupError_;
  std::string typeBeforeRead_;  // P_TYP as it was before the data file was opened
  std::function<void(const std::string&)> notice_;
  BaseFolderHold baseFolder_;
  bool keepBaseFolder_ = false;

  StartUp start_;
  std::string usrPos3DDir_;
};

}  // namespace ordwell
