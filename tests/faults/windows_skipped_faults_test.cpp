// The fault tests that only POSIX can set up, named here so that a Windows run shows
// them as skipped, with the reason. The Windows side of the folder lock, of a file
// held during a rename and of the converter's stop is in tests/platform.
#include <gtest/gtest.h>

namespace {

TEST(Interrupted, PosixOnly) {
  GTEST_SKIP() << "POSIX only: SIGINT, SIGTERM, SIGHUP and SIGKILL sent to the real programs, stopped at FIFO "
                  "hold points (interrupt_test.cpp)";
}

TEST(FullDisk, PosixOnly) {
  GTEST_SKIP() << "POSIX only: a full disk is a small tmpfs mounted in a mount namespace (full_disk_test.cpp)";
}

TEST(SharedFolder, PosixOnly) {
  GTEST_SKIP() << "POSIX only: the lock's other holder is flock(1) in a shell, Ctrl-C is SIGINT, the planted lock is "
                  "a symbolic link (shared_folder_test.cpp)";
}

TEST(BidsDatasetFaults, PosixOnly) {
  GTEST_SKIP() << "POSIX only: runs stopped by signals at FIFO hold points, planted FIFOs, memory limits "
                  "(bids_dataset_faults_test.cpp)";
}

}  // namespace
