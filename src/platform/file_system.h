#pragma once
// Everything the tool does to the file system goes through this interface, so that
// tests can put a fake or a faulty file system in its place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// A file being written from the front: created or emptied on open, never appended to.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;  // throws FileError
  virtual void Close() = 0;                         // throws FileError (e.g. disk full on flush)
};

// A new file written under a hidden name beside `path` and renamed onto `path` by
// Commit(), so no reader ever sees it half written and an earlier file stays intact
// until then. Dropped without Commit(), the hidden file is removed.
class StagedFile : public OutputFile {
 public:
  virtual void Commit() = 0;  // closes when still open, then renames; throws FileError
};

// A file being read from the front, a block at a time.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to `size` next bytes into `into`; 0 at the end. Throws FileError, also when the
  // file ends before the size it had when it was opened (another program shortened it).
  virtual size_t Read(char* into, size_t size) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::string CurrentDirectory() = 0;
  // Creates the folder and any missing parents; throws FileError.
  virtual void CreateDirectories(const std::string& path) = 0;
  // True for an existing file that is not a folder.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool DirectoryExists(const std::string& path) = 0;
  // True when no file is there afterwards (deleted, or there was none).
  virtual bool DeleteFile(const std::string& path) = 0;
  // The whole content; throws FileError.
  virtual std::string ReadFile(const std::string& path) = 0;
  // The file for reading in blocks; by default over ReadFile's copy. Throws FileError.
  virtual std::unique_ptr<InputFile> OpenRead(const std::string& path);
  // A long file of the program's own that is read once, front to back (the set's
  // data.csv): the system may give its pages back behind the reading. By default
  // OpenRead.
  virtual std::unique_ptr<InputFile> OpenReadOnce(const std::string& path) { return OpenRead(path); }
  virtual std::unique_ptr<OutputFile> CreateFile(const std::string& path) = 0;  // throws FileError
  // A staged file for `path` (see StagedFile); by default built on CreateFile, Rename
  // and DeleteFile under the name ".NAME.staged". The machine's creates a new file
  // under a short name nobody knows in advance and never follows a link. Errors name
  // `path`. Throws FileError.
  virtual std::unique_ptr<StagedFile> CreateStaged(const std::string& path);
  // Removes from `folder` the staged files that killed runs left behind; by default
  // nothing.
  virtual void RemoveAbandonedStaged(const std::string& folder);
  // Replaces `to` atomically; throws FileError.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Streams `from` into a new file `to` (created or emptied); throws FileError.
  virtual void CopyFile(const std::string& from, const std::string& to) = 0;
  // Streams `from` into `to` (not closed); by default through ReadFile. Throws FileError.
  virtual void CopyInto(const std::string& from, OutputFile& to);
  // The size in bytes, when the file is there.
  virtual std::optional<uint64_t> FileSize(const std::string& path);
  virtual bool IsExecutable(const std::string& path) = 0;
};

// Copies `from` to `to` through a staged file beside `to`; an earlier `to` stays
// intact when the copy fails or is interrupted. Throws FileError naming `to`.
void CopyReplacing(FileSystem& fs, const std::string& from, const std::string& to);

// The real one, on the machine's file system.
FileSystem& RealFileSystem();

// Path helpers: folder + separator + name; the last component; its folder. Windows
// takes "\\" and "/" alike and joins with "\\".
std::string JoinPath(const std::string& folder, std::string_view name);
std::string FileNameOf(std::string_view path);
std::string FolderOf(std::string_view path);
// Starts at the root: "/" here; a drive ("C:\\") or a share ("\\\\server\\share") on Windows.
bool IsAbsolutePath(std::string_view path);

}  // namespace ordwell
