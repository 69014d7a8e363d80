#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/executable_path.h"
#include "platform/file_system.h"
#include "platform/filesystem_path.h"

namespace ordwell::testing {

TempDir::TempDir() {
  // A name nobody else takes: created, not found, on every system.
  std::random_device random;
  for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("ordwell-test-" + std::to_string(random()));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) path_ = candidate.string();
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restore write permission first: fault tests make folders read-only.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::operator/(const std::string& name) const { return JoinPath(path_, name); }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << bytes;
}

bool Truncate(const std::string& path, uint64_t size) {
  std::error_code ec;
  std::filesystem::resize_file(FsPath(path), size, ec);
  return !ec;
}

std::string SourceDir() {
  const char* d = std::getenv("ORDWELL_SOURCE_DIR");
  return d ? d : ".";
}

std::string BinDir() {
  const char* d = std::getenv("ORDWELL_BIN_DIR");
  // The test programs are built beside ordwell and Brenlow.
  return d ? d : ExecutableFolder();
}

std::string FixtureFolder(const std::string& script) {
  static std::map<std::string, std::unique_ptr<TempDir>> made;
  std::unique_ptr<TempDir>& folder = made[script];
  if (!folder) {
    auto dir = std::make_unique<TempDir>();
    const std::string command = "/usr/bin/python3 '" + SourceDir() + "/" + script + "' '" + dir->path() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the fixtures: " + command);
    folder = std::move(dir);
  }
  return folder->path();
}

}  // namespace ordwell::testing
