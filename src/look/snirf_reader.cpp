#include "look/snirf_reader.h"

#include "look/indexed_names.h"
#include "look/snirf_parts.h"
#include "snirf_read/snirf_file.h"
#include "snirf_read/units.h"
#include "util/errors.h"

namespace ordwell::look {
namespace {

using snirf_read::Group;

double SecondsOrNote(const std::optional<std::string>& unit, std::vector<std::string>& notes) {
  if (!unit) return 1.0;
  if (std::optional<double> seconds = snirf_read::SecondsPer(*unit)) return *seconds;
  notes.push_back("unknown TimeUnit \"" + *unit + "\": times taken as seconds");
  return 1.0;
}

RecordingSummary ReadRecording(const Group& root, const std::string& group, size_t columns) {
  RecordingSummary rec;
  rec.group = group;
  rec.columns = columns;
  const Group nirs(root, group);
  std::optional<std::string> lengthUnit, timeUnit;
  if (snirf_read::HasGroup(nirs, "metaDataTags")) {
    const Group meta(nirs, "metaDataTags");
    rec.subject = snirf_read::FirstTextIfAny(meta, "SubjectID").value_or("");
    rec.date = snirf_read::FirstTextIfAny(meta, "MeasurementDate").value_or("");
    rec.time = snirf_read::FirstTextIfAny(meta, "MeasurementTime").value_or("");
    lengthUnit = snirf_read::FirstTextIfAny(meta, "LengthUnit");
    timeUnit = snirf_read::FirstTextIfAny(meta, "TimeUnit");
  } else {
    rec.notes.push_back("no metaDataTags");
  }
  std::vector<double> wavelengths;
  if (snirf_read::HasGroup(nirs, "probe")) {
    const double mm = MillimetresOrNote(lengthUnit ? &*lengthUnit : nullptr, rec.notes);
    ReadProbe(nirs, mm, rec.probe, wavelengths);
  }
  ReadDataBlocks(nirs, SecondsOrNote(timeUnit, rec.notes), wavelengths, rec);
  rec.stims = ReadStims(nirs, rec.notes);
  const size_t aux = IndexedNames(hdf5::MemberNames(nirs.id(), nirs.path()), "aux", false).size();
  if (aux > 0) rec.notes.push_back(std::to_string(aux) + " aux left out");
  if (!rec.probe.Has2D() && !rec.probe.Has3D()) rec.notes.push_back("no probe positions");
  return rec;
}

std::string OpenFailureText(const hdf5::OpenError& e) {
  return e.failure == hdf5::OpenFailure::kNotHdf5 ? "is not an HDF5 file, so not a SNIRF file" : e.what();
}

}  // namespace

SnirfSummary ReadSnirfSummary(const std::string& path, size_t columns) {
  std::optional<snirf_read::SnirfFile> file;
  try {
    file.emplace(path);
  } catch (const hdf5::OpenError& e) {
    throw FileError(Located(path, OpenFailureText(e)));
  }
  SnirfSummary summary;
  summary.path = path;
  try {
    const Group& root = file->root();
    std::vector<std::string> groups;
    for (const std::string& name : IndexedNames(hdf5::MemberNames(root.id(), root.path()), "nirs", true))
      if (snirf_read::HasGroup(root, name)) groups.push_back(name);
    if (groups.empty()) throw ConversionError("has no /nirs group");
    for (const std::string& group : groups) summary.recordings.push_back(ReadRecording(root, group, columns));
  } catch (const FileError& e) {
    throw FileError(Located(path, e.what()));
  } catch (const ConversionError& e) {
    throw ConversionError(Located(path, e.what()));
  }
  return summary;
}

size_t RecordingSummary::EventCount() const {
  size_t n = 0;
  for (const StimGroup& s : stims) n += s.spans.size();
  return n;
}

}  // namespace ordwell::look
