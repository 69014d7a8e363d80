#include "bids/dataset_files.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "util/errors.h"
#include "platform/filesystem_path.h"

namespace ordwell::bids {
namespace {

namespace stdfs = std::filesystem;

const char* KindOf(stdfs::file_type type) {
  switch (type) {
    case stdfs::file_type::directory: return "a folder";
    case stdfs::file_type::fifo: return "a FIFO";
    case stdfs::file_type::character:
    case stdfs::file_type::block: return "a device";
    case stdfs::file_type::socket: return "a socket";
    default: return "something else";
  }
}

}  // namespace

std::optional<std::string> ReadDatasetFile(FileSystem& fs, const std::string& path) {
  // Looked at before it is opened: opening a FIFO waits for a writer, and a device
  // such as /dev/zero never ends.
  std::error_code ec;
  const stdfs::file_status status = stdfs::status(FsPath(path), ec);
  if (!ec && status.type() != stdfs::file_type::regular && status.type() != stdfs::file_type::not_found) {
    const bool link = stdfs::is_symlink(stdfs::symlink_status(FsPath(path), ec));
    throw ToolError("Cannot read \"" + path + "\": it is " + (link ? "a link to " : "") + KindOf(status.type()) +
                        ", not a regular file");
  }
  if (!fs.FileExists(path)) return std::nullopt;
  return fs.ReadFile(path);
}

void CheckDatasetDescription(FileSystem& fs, const std::string& root) {
  const std::string path = JoinPath(root, "dataset_description.json");
  const std::optional<std::string> text = ReadDatasetFile(fs, path);
  if (!text) return;
  try {
    const nlohmann::json parsed = nlohmann::json::parse(*text);
    (void)parsed;
  } catch (const nlohmann::json::parse_error& e) {
    throw ToolError(Located(path, "not valid JSON (at byte " + std::to_string(e.byte) +
                                          "); mend or remove it: the dataset's description is never written over"));
  }
}

}  // namespace ordwell::bids
