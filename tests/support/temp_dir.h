#pragma once
#include <cstdint>
#include <string>

namespace ordwell::testing {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const;  // the system's JoinPath

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Shortens (or lengthens) the file to `size` bytes; false when it cannot.
bool Truncate(const std::string& path, uint64_t size);
std::string SourceDir();  // the repository root (for fixtures)
std::string BinDir();     // where ordwell and Brenlow are built: beside the test programs

// The folder into which `script` (a Python program of the repository, given the folder
// as its argument) wrote its fixtures: made once per test program and script.
std::string FixtureFolder(const std::string& script);

}  // namespace ordwell::testing
