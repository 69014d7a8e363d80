#pragma once
// The hand-over to the converter: ten small comma-separated files in the base folder.
#include <memory>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "platform/file_system.h"
#include "probe/layouts_2d.h"
#include "reader/channel_list.h"
#include "reader/data_file.h"
#include "intermediate/sample_row_files.h"
#include "intermediate/snirf_record.h"

namespace ordwell {

inline constexpr const char* kDataCsv = "data.csv";
inline constexpr const char* kTimeCsv = "tmlst.csv";
inline constexpr const char* kMeasurementListCsv = "meslst.csv";
inline constexpr const char* kMetadataCsv = "metalst.csv";
inline constexpr const char* kSourcePos2DCsv = "sourcePos2D.csv";
inline constexpr const char* kDetectorPos2DCsv = "detectorPos2D.csv";
inline constexpr const char* kLandmarkPos3DCsv = "landPos3D.csv";
inline constexpr const char* kSourcePos3DCsv = "sPos3D.csv";
inline constexpr const char* kDetectorPos3DCsv = "dPos3D.csv";
inline constexpr const char* kStimCsv = "stim.csv";
// Additions beside the ten: the converter reads them when they are there, and a set
// without them converts as before.
inline constexpr const char* kLandmarkNamesCsv = "landNames.csv";  // with the 3D members
inline constexpr const char* kStimNameCsv = "stimName.csv";        // with stim.csv

// What a conversion has read, from which the record is made.
struct RecordSource {
  std::string dataFilePath;
  FileKind kind = FileKind::datx;
  const std::vector<std::string>* headerLines = nullptr;
  int SensorTypeIndex = 0;
  const ChannelTable* table = nullptr;
  size_t sampleCount = 0;
};

// SubjectID: the data file's name without folder and last extension.
std::string SubjectIdOf(const std::string& dataFilePath);

// Fills the record from a conversion; the 2D step runs after the measurement list.
// Returns the 2D rows for the two position files.
Layout2D FillRecord(SNIRF& record, const RecordSource& result);

class IntermediateSetWriter {
 public:
  IntermediateSetWriter(FileSystem& fs, std::string baseDir, const Charset& ansi)
      : fs_(fs), baseDir_(std::move(baseDir)), ansi_(ansi) {}

  // data.csv and tmlst.csv (written while the rows were read: put into place here),
  // meslst.csv, metalst.csv, sourcePos2D.csv, detectorPos2D.csv.
  void WriteRecordFiles(const SNIRF& record, const Layout2D& layout, SampleRowFiles& rows);
  void Write3D(const std::vector<std::string>& landmarks, const std::vector<std::string>& sources,
               const std::vector<std::string>& detectors, const std::vector<std::string>& landmarkNames);
  // Removes 3D files of an earlier conversion (in Commit); throws FileError when one stays.
  void Delete3D();
  void WriteStim(const std::vector<std::string>& stimRows, const std::string& stimName);
  // Members are written under hidden names and put in place here, in the order they
  // were written, with the removals of Delete3D in between: until then the earlier set
  // is as it was, so a write that fails (a full disk) leaves it whole.
  void Commit();

  std::string PathOf(const char* name) const { return JoinPath(baseDir_, name); }

 private:
  void WriteMeasurementList(const SNIRF& record);
  void WriteLines(const char* name, const std::vector<std::string>& lines);
  // A new member, put in place by Commit().
  StagedFile& Stage(const char* name);
  void Remove3D();

  FileSystem& fs_;
  std::string baseDir_;
  const Charset& ansi_;
  // In writing order: a member to put in place, or nothing for the removal of the 3D members.
  std::vector<std::unique_ptr<StagedFile>> pending_;
};

}  // namespace ordwell
