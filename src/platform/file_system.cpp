#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "util/errors.h"
#include "util/shown_path.h"

namespace ordwell {

std::string ReadToEnd(size_t sizeAtOpening, const ReadCall& read) {
  std::string content;
  content.resize(sizeAtOpening + 1);
  size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() + 65536);
    const size_t n = read(content.data() + used, content.size() - used);
    if (n == 0) break;
    used += n;
  }
  content.resize(used);
  return content;
}

size_t SizedReading::Read(char* into, size_t size, const ReadCall& read) {
  if (regular_) size = std::min(size, size_ - read_);
  if (size == 0) return 0;
  const size_t n = read(into, size);
  if (n == 0 && regular_)
    throw FileError("Cannot read file \"" + path_ + "\": it became shorter while it was read (" +
                    std::to_string(read_) + " of " + std::to_string(size_) + " bytes)");
  read_ += n;
  return n;
}

namespace {
class InputFromMemory : public InputFile {
 public:
  explicit InputFromMemory(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(char* into, size_t size) override {
    const size_t n = std::min(size, bytes_.size() - at_);
    std::memcpy(into, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};
}  // namespace

std::unique_ptr<InputFile> FileSystem::OpenRead(const std::string& path) {
  return std::make_unique<InputFromMemory>(ReadFile(path));
}

namespace {
class RenamedOnCommit : public StagedFile {
 public:
  RenamedOnCommit(FileSystem& fs, std::string path)
      : fs_(fs), path_(std::move(path)), hidden_(JoinPath(FolderOf(path_), "." + FileNameOf(path_) + ".staged")) {
    ShownAsTarget([&] { file_ = fs_.CreateFile(hidden_); });
  }
  ~RenamedOnCommit() override {
    if (committed_) return;
    file_.reset();
    fs_.DeleteFile(hidden_);
  }
  void Write(std::string_view bytes) override {
    ShownAsTarget([&] { file_->Write(bytes); });
  }
  void Close() override {
    if (closed_) return;
    closed_ = true;
    ShownAsTarget([&] { file_->Close(); });
  }
  void Commit() override {
    Close();
    ShownAsTarget([&] { fs_.Rename(hidden_, path_); });
    committed_ = true;
  }

 private:
  // Errors in terms of the file the user knows, not of its hidden stand-in.
  template <typename Step>
  void ShownAsTarget(Step&& step) {
    try {
      step();
    } catch (const FileError& e) {
      throw FileError(ShownAs(e.what(), hidden_, path_));
    }
  }

  FileSystem& fs_;
  std::string path_;
  std::string hidden_;
  std::unique_ptr<OutputFile> file_;
  bool closed_ = false;
  bool committed_ = false;
};
}  // namespace

std::unique_ptr<StagedFile> FileSystem::CreateStaged(const std::string& path) {
  return std::make_unique<RenamedOnCommit>(*this, path);
}

void FileSystem::RemoveAbandonedStaged(const std::string&) {}

void FileSystem::CopyInto(const std::string& from, OutputFile& to) { to.Write(ReadFile(from)); }

void CopyReplacing(FileSystem& fs, const std::string& from, const std::string& to) {
  // Errors are said in the destination's terms: the hidden temporary file means
  // nothing to a user.
  const std::string folder = FolderOf(to);
  if (!fs.DirectoryExists(folder))
    throw FileError("Cannot copy \"" + from + "\" to \"" + to + "\": there is no folder \"" + folder + "\"");
  if (fs.DirectoryExists(to))
    throw FileError("Cannot copy \"" + from + "\" to \"" + to + "\": a folder of that name is in the way");
  // A copy killed midway is a leftover of a dead run by now.
  fs.RemoveAbandonedStaged(folder);
  std::unique_ptr<StagedFile> file = fs.CreateStaged(to);
  fs.CopyInto(from, *file);
  file->Commit();
}

std::optional<uint64_t> FileSystem::FileSize(const std::string&) { return std::nullopt; }

}  // namespace ordwell
