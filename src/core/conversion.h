#pragma once
// One data file into one SNIRF file: read the recording, write the intermediate set,
// run the converter, make the copies. Every front end (the window, `convert`, `bids`)
// builds a request, calls Convert and shows the result in its own words.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/conversion_services.h"
#include "core/start_up.h"
#include "intermediate/converter_run.h"

namespace ordwell {

inline constexpr const char* kSensorTypeErrorText = "Sensor Type Error";
inline constexpr const char* kWaitingForFolder = "Waiting for another conversion in this folder";
inline constexpr int kFolderPollMilliseconds = 200;

// The subject's own position files.
struct UserPositionFiles {
  std::string origin;
  std::string others;
  // The sensor type the others file's name gives (see SensorTypeOfOthersFile); the
  // data file must name the same.
  std::string othersSensorType;
  // Files that give no positions end the conversion instead of leaving the 3D files
  // out (where the user named them on purpose).
  bool required = false;
};

struct ConversionRequest {
  std::string dataFile;    // absolute
  std::string baseFolder;  // the set, the converter's output and temp/ are there
  // The position source: the subject's files when given, else the standard library
  // (none: no 3D positions).
  std::optional<UserPositionFiles> user;
  const StandardLibrary* standard = nullptr;
  // Folders that get a further copy of the SNIRF file, after the one in temp.
  std::vector<std::string> copyFolders;
  ConverterWaitMode converterWait = ConverterWaitMode::kWaitWhileAlive;
};

enum class ConversionOutcome {
  kConverted,
  kNotDataFile,      // neither ".datx" nor ".dat"
  kTooShort,         // fewer lines than the kind needs
  kSensorTypeError,  // no sensor type, or not the others file's
  kFailed,           // an error; `error` says what, naming the file (and line)
  kStopped,          // the observer asked to stop during a wait
};

enum class PositionSource3D { kNone, kStandard, kUser };

// While a converted file's result holds this, the process says it converts the data
// file (a signal names it) and the base folder stays taken: no other conversion, in
// this process or another, writes into it. Dropped or released, both end; a file that
// was not converted lets them go at once.
class BaseFolderHold {
 public:
  BaseFolderHold() = default;
  explicit BaseFolderHold(const std::string& dataFile);
  BaseFolderHold(BaseFolderHold&& other) noexcept;
  BaseFolderHold& operator=(BaseFolderHold&& other) noexcept;
  ~BaseFolderHold() { Release(); }
  void Take(std::unique_ptr<FolderLock> lock) { lock_ = std::move(lock); }
  void Release();
  bool Held() const { return lock_ != nullptr; }

 private:
  bool working_ = false;
  std::unique_ptr<FolderLock> lock_;
};

struct ConversionResult {
  ConversionOutcome outcome = ConversionOutcome::kFailed;
  std::string error;            // kFailed
  size_t lineCount = 0;         // lines of the data file read before the outcome (kTooShort)
  std::string sensorType;       // the text the header gives
  std::string snirfPath;        // the copy in temp (kConverted)
  std::vector<std::string> copies;  // the further copies, in the order of the request
  PositionSource3D positions3D = PositionSource3D::kNone;
  std::string positionsFile;    // the others file the 3D positions came from
  std::vector<std::string> warnings;  // said although converted
  BaseFolderHold baseFolder;
};

// What the window shows while a conversion works, and the way to stop it. Every
// member has a default that ignores the news and never stops.
class ConversionObserver {
 public:
  virtual ~ConversionObserver() = default;
  virtual void Status(const std::string& /*text*/) {}          // the status line
  virtual void DataFileOpened(const std::string& /*path*/) {}  // its header is read next
  virtual void SensorTypeRead(const std::string& /*text*/) {}
  // The data file turned out unreadable after it was shown (text after a NUL): what
  // was shown of it is taken back before the error.
  virtual void DataFileWithdrawn() {}
  virtual void FolderBusy(const std::string& /*baseFolder*/) {}  // a wait for another conversion begins
  // True while the work waits (for the folder or the converter): no second conversion
  // may start in this base folder meanwhile.
  virtual void Waiting(bool /*on*/) {}
  virtual void Hourglass(bool /*on*/) {}
  virtual void Copied(const std::string& /*snirfPath*/) {}  // the temp copy is in place
  virtual void Stopped() {}  // the work stopped at the observer's request
  virtual void ProcessMessages() {}  // called often during the waits
  virtual bool StopRequested() { return false; }
};

ConversionResult Convert(const ConversionRequest& request, const ConversionServices& services,
                         ConversionObserver& observer);

// The sensor type an others file's name gives (its fourth `_` field), when it exists.
std::string SensorTypeOfOthersFile(FileSystem& fs, const std::string& others);

}  // namespace ordwell
