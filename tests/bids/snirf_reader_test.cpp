// A file that is not a readable SNIRF file is refused with its name; the SNIRF files
// the converter writes are read in check_bids_datasets.py.
#include <gtest/gtest.h>

#include "bids/snirf_summary.h"
#include "util/errors.h"
#include "support/temp_dir.h"

namespace ordwell::bids {
namespace {

TEST(BidsSnirfReader, ANonHdf5OrMissingFileIsAnErrorNamingIt) {
  ordwell::testing::TempDir dir;
  const std::string text = dir / "notes.snirf";
  ordwell::testing::WriteBytes(text, "not HDF5 at all\n");
  for (const std::string& path : {text, dir / "missing.snirf"}) {
    try {
      ReadSnirfSummary(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), path + ": cannot be opened as an HDF5 file");
    }
  }
}

}  // namespace
}  // namespace ordwell::bids
