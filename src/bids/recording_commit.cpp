#include "bids/recording_commit.h"

#include <sstream>

#include "bids/dataset_files.h"
#include "util/errors.h"
#include "platform/run_cleanup.h"
#include "platform/temporary_files.h"
#include "platform/test_hold.h"

namespace ordwell::bids {
namespace {

constexpr const char* kRename = "rename";
constexpr const char* kRemove = "remove";
// A journal lists one recording's files: a few dozen short lines.
constexpr uint64_t kMaxJournalBytes = 1 << 20;

// A path inside the dataset, as the journal may name it: no way out of the folder.
bool InsideDataset(const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return false;
  std::istringstream parts(relative);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "." || part == "..") return false;
  return relative.back() != '/';
}

bool IsHiddenStaged(const std::string& relative) {
  const std::string name = FileNameOf(relative);
  return name.rfind(".ordwell-", 0) == 0 && name.size() > 13 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

struct JournalEntry {
  std::string hidden, path;  // rename: hidden -> path; remove: path
  bool rename = false;
};

std::vector<JournalEntry> ReadJournal(FileSystem& fs, const std::string& journal) {
  if (std::optional<uint64_t> size = fs.FileSize(journal); size && *size > kMaxJournalBytes)
    throw ToolError(Located(journal, "too large for the journal of one recording; remove it once the dataset is checked"));
  const std::optional<std::string> text = ReadDatasetFile(fs, journal);
  std::vector<JournalEntry> entries;
  std::istringstream lines(text.value_or(""));
  long number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::vector<std::string> fields;
    std::istringstream cut(line);
    for (std::string f; std::getline(cut, f, '\t');) fields.push_back(f);
    JournalEntry e;
    bool valid = false;
    if (fields.size() == 3 && fields[0] == kRename) {
      e = {fields[1], fields[2], true};
      valid = InsideDataset(e.hidden) && InsideDataset(e.path) && IsHiddenStaged(e.hidden) &&
              FolderOf(e.hidden) == FolderOf(e.path);
    } else if (fields.size() == 2 && fields[0] == kRemove) {
      e.path = fields[1];
      valid = InsideDataset(e.path);
    }
    if (!valid)
      throw ToolError(Located(journal, number, "not a step of an interrupted recording; remove the file once the dataset is checked"));
    entries.push_back(e);
  }
  return entries;
}

}  // namespace

RecordingCommit::RecordingCommit(FileSystem& fs, std::string root) : fs_(fs), root_(std::move(root)) {}

RecordingCommit::~RecordingCommit() {
  for (const Staged& s : staged_) {
    auto hold = HoldCleanup();
    fs_.DeleteFile(s.hidden);
    ForgetTemporary(s.hidden);
  }
}

std::string RecordingCommit::Relative(const std::string& path) const {
  return path.substr(root_.size() + (root_.back() == '/' ? 0 : 1));
}

std::unique_ptr<OutputFile> RecordingCommit::Stage(const std::string& path) {
  const std::string hidden = JoinPath(FolderOf(path), NewTemporaryName());
  auto hold = HoldCleanup();
  std::unique_ptr<OutputFile> file;
  try {
    file = fs_.CreateFile(hidden);
  } catch (const FileError& e) {
    throw FileError(ShownAs(e.what(), hidden, path));
  }
  RegisterTemporary(hidden);
  staged_.push_back({path, hidden});
  return file;
}

void RecordingCommit::Write(const std::string& path, std::string_view bytes) {
  std::unique_ptr<OutputFile> file = Stage(path);
  try {
    file->Write(bytes);
    file->Close();
  } catch (const FileError& e) {
    throw FileError(ShownAs(e.what(), staged_.back().hidden, path));
  }
}

void RecordingCommit::Copy(const std::string& path, const std::string& from) {
  std::unique_ptr<OutputFile> file = Stage(path);
  try {
    fs_.CopyInto(from, *file);  // streamed: a long recording's SNIRF is large
    file->Close();
  } catch (const FileError& e) {
    throw FileError(ShownAs(e.what(), staged_.back().hidden, path));
  }
}

void RecordingCommit::Remove(const std::string& path) { removed_.push_back(path); }

void RecordingCommit::Commit() {
  // What would stop a rename halfway is found before anything moves.
  for (const Staged& s : staged_)
    if (fs_.DirectoryExists(s.path)) throw FileError("Cannot replace file \"" + s.path + "\": it is a folder");
  std::string text;
  for (const Staged& s : staged_) text += std::string(kRename) + "\t" + Relative(s.hidden) + "\t" + Relative(s.path) + "\n";
  for (const std::string& path : removed_) text += std::string(kRemove) + "\t" + Relative(path) + "\n";
  RecordingCommit journal(fs_, root_);
  journal.Write(JoinPath(root_, kJournalName), text);
  HoldForTestBefore(kJournalName);
  NoStopSection section;
  // From here on the recording goes in: the journal stays until every step is done, and
  // a step that fails leaves it and the hidden files for the next run to finish.
  journal.PutInPlace();
  PutInPlace();
  for (const std::string& path : removed_) fs_.DeleteFile(path);
  removed_.clear();
  fs_.DeleteFile(JoinPath(root_, kJournalName));
}

void RecordingCommit::PutInPlace() {
  std::vector<Staged> staged = std::move(staged_);
  staged_.clear();
  for (const Staged& s : staged) {
    HoldForTestBefore(FileNameOf(s.path));
    auto hold = HoldCleanup();
    ForgetTemporary(s.hidden);
    fs_.Rename(s.hidden, s.path);
  }
}

void FinishInterruptedCommit(FileSystem& fs, const std::string& root) {
  const std::string journal = JoinPath(root, kJournalName);
  if (!ReadDatasetFile(fs, journal)) return;
  const std::vector<JournalEntry> entries = ReadJournal(fs, journal);
  NoStopSection section;
  for (const JournalEntry& e : entries) {
    if (!e.rename) fs.DeleteFile(JoinPath(root, e.path));
    else if (fs.FileExists(JoinPath(root, e.hidden))) fs.Rename(JoinPath(root, e.hidden), JoinPath(root, e.path));
  }
  fs.DeleteFile(journal);
}

}  // namespace ordwell::bids
