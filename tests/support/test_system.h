#pragma once
// What the tests need of the system that differs between POSIX and Windows
// (posix_test_system.cpp, windows_test_system.cpp).
#include <string>

#include <gtest/gtest.h>

namespace ordwell::testing {

bool OnWindows();
void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);
// A relative path ("temp/a.snirf") with the system's separator.
std::string NativePath(std::string relative);
// A FIFO at `path`; false where the system has none (Windows).
bool MakeFifo(const std::string& path);

// Why the tests on the fake machine (FakeFileSystem and friends) are POSIX only.
inline constexpr const char* kFakePosixMachine =
    "the fake machine is a POSIX one: paths \"/base/...\" joined with \"/\", the converter \"/base/Brenlow\"";

// Why the tests on fixtures made by a Python program (FixtureFolder) are POSIX only.
inline constexpr const char* kPythonFixtures = "the fixtures are made by Python with h5py on the Linux side";

}  // namespace ordwell::testing

// Skips a test of POSIX behaviour on Windows, saying why it does not apply there.
#define ORDWELL_POSIX_ONLY(why) \
  if (::ordwell::testing::OnWindows()) GTEST_SKIP() << "POSIX only: " << why
