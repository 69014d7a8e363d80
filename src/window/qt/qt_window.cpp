// The window build of the tool: one main window on the real machine.
#include <QApplication>
#include <QSettings>

#include <cstdlib>
#include <iostream>

#include "batch/file_batch.h"
#include "core/machine_services.h"
#include "window/run_window.h"
#include "window/qt/form_window.h"
#include "window/qt/study_pane.h"

namespace ordwell {
namespace {

// Without any of these Qt has nothing to show the window on.
bool DisplayNamed() {
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

QtMessageHandler previousHandler = nullptr;

// Qt ends the process when no display answers (a DISPLAY that names a server that is
// gone, say); the user gets the tool's words and status instead.
void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    return;
  }
  std::cerr << kNoDisplay << std::flush;
  std::_Exit(kExitUsage);
}

}  // namespace

int RunWindow(int argc, char** argv) {
  if (!DisplayNamed()) {
    std::cerr << kNoDisplay;
    return kExitUsage;
  }
  previousHandler = qInstallMessageHandler(StartupMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(previousHandler);
  FormWindow window(MachineServices(), ConverterWaitMode::kPollForOutput);
  QSettings settings("Ordwell", "ordwell");
  StudyPane study(window, MachineServices(), settings);
  window.Ui().ShowCentred();
  // The files a file manager passes ("Open with"), or named on the command line.
  std::vector<std::string> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) files.push_back(arguments[i].toStdString());
  if (!files.empty()) study.AddPaths(files);
  // Closing the window (Exit or the close box) ends the loop once the handler that
  // is running, if any, has returned.
  return QApplication::exec();
}

}  // namespace ordwell
