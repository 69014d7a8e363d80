#pragma once
// The machine that the core's and the study's tests convert on: the base folder
// "/base" with its temp folder and a converter that writes its output after half a
// second of fake time.
#include <cstdint>
#include <optional>

#include "core/conversion_services.h"
#include "support/fake_file_system.h"
#include "support/fake_folder_locks.h"
#include "support/fake_process.h"

namespace ordwell::testing {

inline constexpr const char* kFakeConverterOutput = "/base/tavik_data_3d.snirf";

struct FakeMachine {
  FakeFileSystem fs;
  FakeClock clock;
  FakeLauncher launcher{clock};
  FakeFolderLocks locks;
  ConversionServices services{fs, launcher, clock, Charset::Ascii(), ".", "", &locks};

  FakeMachine() {
    fs.cwd = "/base";
    fs.files["/base/Brenlow"] = "converter";
    fs.executables.insert("/base/Brenlow");
    fs.CreateDirectories("/base/temp");
    launcher.behaviour = [this](uint32_t elapsed) -> std::optional<int> {
      if (elapsed < 500) return std::nullopt;
      fs.files[kFakeConverterOutput] = "SNIRF";
      return 0;
    };
  }
  FakeMachine(const FakeMachine&) = delete;
  FakeMachine& operator=(const FakeMachine&) = delete;
};

}  // namespace ordwell::testing
