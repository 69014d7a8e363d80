#include "intermediate/intermediate_set.h"

#include "util/errors.h"
#include "text/text_file.h"
#include "probe/sensor_types.h"
#include "util/number_text.h"

namespace ordwell {

std::string SubjectIdOf(const std::string& dataFilePath) {
  std::string name = FileNameOf(dataFilePath);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

Layout2D FillRecord(SNIRF& record, const RecordSource& result) {
  const ChannelTable& table = *result.table;
  NIRS& nirs = record.nirs;
  nirs.data.timePoints = result.sampleCount;

  MeasurementDateTime when = ReadMeasurementDateTime(result.kind, *result.headerLines);
  nirs.metaDataTags = MDT{SubjectIdOf(result.dataFilePath), when.MeasurementDate, when.MeasurementTime, "mm", "s", "Hz"};

  // Pairs go by the ordinal of the active slot, not by slot or channel number.
  nirs.data.mesList_i.clear();
  int n = 0;
  for (int k = 1; k <= table.ChannelCount; ++k) {
    if (!table.IsActive(k)) continue;
    ++n;
    ChannelPairRow pair = ChannelPair(result.SensorTypeIndex, n);
    for (int32_t w = 1; w <= 2; ++w) {
      ML entry;
      entry.sourceIndex = pair.source;
      entry.detectorIndex = pair.detector;
      entry.wavelengthIndex = w;
      entry.dataType = -1;
      entry.dataUnit = "none";
      entry.dataTypeLabel = "none";
      entry.dataTypeIndex = -1;
      entry.moduleIndex = -1;
      entry.sourceModuleIndex = -1;
      entry.detectorModuleIndex = -1;
      nirs.data.mesList_i.push_back(std::move(entry));
    }
  }
  nirs.probe.wavelengths = kWavelengths;

  Layout2D layout = BuildLayout2D(result.SensorTypeIndex);
  nirs.probe.sourcePos2D = layout.sources;
  nirs.probe.detectorPos2D = layout.detectors;
  return layout;
}

void IntermediateSetWriter::WriteRecordFiles(const SNIRF& record, const Layout2D& layout, SampleRowFiles& rows) {
  pending_.push_back(rows.TakeData());
  pending_.push_back(rows.TakeTimes());
  WriteMeasurementList(record);
  const MDT& tags = record.nirs.metaDataTags;
  WriteLines(kMetadataCsv, {tags.SubjectID, tags.MeasurementDate, tags.MeasurementTime, tags.LengthUnit,
                            tags.TimeUnit, tags.FrequencyUnit});
  WriteLines(kSourcePos2DCsv, layout.SourceRows2D);
  WriteLines(kDetectorPos2DCsv, layout.DetectorRows2D);
}

void IntermediateSetWriter::WriteMeasurementList(const SNIRF& record) {
  TextFileWriter out(Stage(kMeasurementListCsv), ansi_);
  auto integer = [&](int32_t v) {
    AppendInt(out.buffer(), v);
    out.EndLine();
  };
  auto general = [&](double v) {
    AppendGeneral(out.buffer(), v);
    out.EndLine();
  };
  for (const ML& e : record.nirs.data.mesList_i) {
    integer(e.sourceIndex);
    integer(e.detectorIndex);
    integer(e.wavelengthIndex);
    general(e.wavelengthActual);
    general(e.wavelengthEmissionActual);
    integer(e.dataType);
    out.Line(e.dataUnit);
    out.Line(e.dataTypeLabel);
    integer(e.dataTypeIndex);
    general(e.sourcePower);
    general(e.detectorGain);
    integer(e.moduleIndex);
    integer(e.sourceModuleIndex);
    integer(e.detectorModuleIndex);
  }
  out.Finish();
}

StagedFile& IntermediateSetWriter::Stage(const char* name) {
  // Staged: a member is new and whole or as it was, and a link under its name is
  // replaced, never written through.
  pending_.push_back(fs_.CreateStaged(PathOf(name)));
  return *pending_.back();
}

void IntermediateSetWriter::WriteLines(const char* name, const std::vector<std::string>& lines) {
  TextFileWriter out(Stage(name), ansi_);
  for (const std::string& line : lines) out.Line(line);
  out.Finish();
}

void IntermediateSetWriter::Commit() {
  for (std::unique_ptr<StagedFile>& member : pending_) {
    if (member) member->Commit();
    else Remove3D();
  }
  pending_.clear();
}

void IntermediateSetWriter::Write3D(const std::vector<std::string>& landmarks,
                                    const std::vector<std::string>& sources,
                                    const std::vector<std::string>& detectors,
                                    const std::vector<std::string>& landmarkNames) {
  WriteLines(kLandmarkPos3DCsv, landmarks);
  WriteLines(kSourcePos3DCsv, sources);
  WriteLines(kDetectorPos3DCsv, detectors);
  WriteLines(kLandmarkNamesCsv, landmarkNames);
}

void IntermediateSetWriter::Delete3D() { pending_.push_back(nullptr); }

void IntermediateSetWriter::Remove3D() {
  for (const char* name : {kLandmarkPos3DCsv, kSourcePos3DCsv, kDetectorPos3DCsv, kLandmarkNamesCsv}) {
    std::string path = PathOf(name);
    // Removes a link put in a member's place, not what it points to.
    if (!fs_.DeleteFile(path))
      throw FileError("Cannot delete \"" + path + "\" of an earlier conversion; it would give this recording another probe's positions");
  }
}

void IntermediateSetWriter::WriteStim(const std::vector<std::string>& stimRows, const std::string& stimName) {
  WriteLines(kStimCsv, stimRows);
  WriteLines(kStimNameCsv, {stimName});
}

}  // namespace ordwell
