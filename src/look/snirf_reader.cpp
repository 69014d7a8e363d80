#include "look/snirf_reader.h"

#include "look/hdf5_file.h"
#include "look/indexed_names.h"
#include "look/snirf_parts.h"
#include "util/errors.h"

namespace ordwell::look {
namespace {

double SecondsPer(const std::optional<std::string>& unit, std::vector<std::string>& notes) {
  if (!unit || *unit == "s") return 1.0;
  if (*unit == "ms") return 1e-3;
  if (*unit == "us" || *unit == "\xC2\xB5s") return 1e-6;
  if (*unit == "min") return 60.0;
  notes.push_back("unknown TimeUnit \"" + *unit + "\": times taken as seconds");
  return 1.0;
}

RecordingSummary ReadRecording(hid_t file, const std::string& group, size_t columns) {
  RecordingSummary rec;
  rec.group = group;
  rec.columns = columns;
  const std::string where = "/" + group;
  H5Object nirs = OpenObject(file, group);
  std::optional<std::string> lengthUnit, timeUnit;
  if (HasGroup(nirs.get(), "metaDataTags")) {
    H5Object meta = OpenObject(nirs.get(), "metaDataTags");
    rec.subject = ReadString(meta.get(), "SubjectID").value_or("");
    rec.date = ReadString(meta.get(), "MeasurementDate").value_or("");
    rec.time = ReadString(meta.get(), "MeasurementTime").value_or("");
    lengthUnit = ReadString(meta.get(), "LengthUnit");
    timeUnit = ReadString(meta.get(), "TimeUnit");
  } else {
    rec.notes.push_back("no metaDataTags");
  }
  std::vector<double> wavelengths;
  if (HasGroup(nirs.get(), "probe")) {
    const double mm = MillimetresPer(lengthUnit ? &*lengthUnit : nullptr, rec.notes);
    ReadProbe(nirs.get(), mm, rec.probe, wavelengths);
  }
  ReadDataBlocks(nirs.get(), where, SecondsPer(timeUnit, rec.notes), wavelengths, rec);
  rec.stims = ReadStims(nirs.get());
  const size_t aux = IndexedNames(MemberNames(nirs.get()), "aux", false).size();
  if (aux > 0) rec.notes.push_back(std::to_string(aux) + " aux left out");
  if (!rec.probe.Has2D() && !rec.probe.Has3D()) rec.notes.push_back("no probe positions");
  return rec;
}

}  // namespace

SnirfSummary ReadSnirfSummary(const std::string& path, size_t columns) {
  Hdf5File file(path);
  SnirfSummary summary;
  summary.path = path;
  std::vector<std::string> groups;
  for (const std::string& name : IndexedNames(MemberNames(file.root()), "nirs", true))
    if (HasGroup(file.root(), name)) groups.push_back(name);
  if (groups.empty()) throw ConversionError(Located(path, "has no /nirs group"));
  for (const std::string& group : groups) {
    try {
      summary.recordings.push_back(ReadRecording(file.root(), group, columns));
    } catch (const FileError& e) {
      throw FileError(Located(path, e.what()));
    } catch (const ConversionError& e) {
      throw ConversionError(Located(path, e.what()));
    }
  }
  return summary;
}

size_t RecordingSummary::EventCount() const {
  size_t n = 0;
  for (const StimGroup& s : stims) n += s.spans.size();
  return n;
}

}  // namespace ordwell::look
