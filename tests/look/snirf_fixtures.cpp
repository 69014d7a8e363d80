#include "snirf_fixtures.h"

#include "support/temp_dir.h"

namespace ordwell::look::testing {

std::string Fixture(const std::string& name) {
  return ordwell::testing::FixtureFolder("tests/look/make_snirf_fixtures.py") + "/" + name;
}

}  // namespace ordwell::look::testing
