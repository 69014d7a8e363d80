#include "snirf_fixtures.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "support/temp_dir.h"

namespace ordwell::look::testing {

std::string Fixture(const std::string& name) {
  static const std::unique_ptr<ordwell::testing::TempDir> folder = [] {
    auto dir = std::make_unique<ordwell::testing::TempDir>();
    const std::string command = "/usr/bin/python3 '" + ordwell::testing::SourceDir() +
                                "/tests/look/make_snirf_fixtures.py' '" + dir->path() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the SNIRF fixtures: " + command);
    return dir;
  }();
  return *folder / name;
}

}  // namespace ordwell::look::testing
