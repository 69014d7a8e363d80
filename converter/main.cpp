// Brenlow: the intermediate file set of a folder to tavik_data_3d.snirf in it.
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "converter/intermediate_set.h"
#include "cli/option_parser.h"
#include "converter/snirf_writer.h"
#include "platform/locale.h"
#include "platform/program_arguments.h"
#include "text/encoding.h"
#include "util/errors.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/run_cleanup.h"
#include "platform/staged_name.h"
#include "platform/temporary_files.h"

namespace {

constexpr const char* kUsage =
    "usage: Brenlow [DIR]\n"
    "Reads the intermediate file set of DIR (default: the current folder) and writes\n"
    "DIR/tavik_data_3d.snirf (SNIRF 1.1). Exit status 0 on success, 1 when the set is\n"
    "missing a member or inconsistent (nothing is written then), 2 for a usage error.\n"
    "While another conversion writes into DIR, it waits for that one to end.\n";

constexpr ordwell::cli::OptionSpec kOptions[] = {
    {"help", 'h', nullptr, nullptr, "", true},
    {"version", 0, nullptr, nullptr, "", true},
};

constexpr const char* kOutputName = "tavik_data_3d.snirf";

// The output is written under a hidden name and renamed when complete, so it never
// appears half written; a signal or an error removes it.
void Convert(const std::string& folder, const std::string& output) {
  ordwell::RemoveAbandonedTemporaries(folder);
  brenlow::IntermediateSet set = brenlow::ReadIntermediateSet(folder, ordwell::Charset(ordwell::LocaleCharsetName()));
  ordwell::StagedName staged(output);
  try {
    brenlow::WriteSnirf(set, staged.Hidden());
  } catch (const std::exception& e) {
    // Told of the output: the hidden file means nothing to a user.
    throw ordwell::FileError(ordwell::ShownAs(e.what(), staged.Hidden(), output));
  }
  staged.Commit();
}

std::string MemoryMessage(const std::string& folder) {
  std::string message = "not enough memory to convert the set in \"" + folder + "\"";
  const std::string data = ordwell::JoinPath(folder, "data.csv");
  if (std::optional<uint64_t> size = ordwell::RealFileSystem().FileSize(data))
    message += " (\"" + data + "\": " + std::to_string(*size) + " bytes)";
  return message;
}

}  // namespace

int main(int argc, char** argv) {
  ordwell::EndOnSignals("Brenlow");
  std::string folder = ".";
  try {
    const ordwell::cli::ParsedArguments arguments =
        ordwell::cli::ParseArguments(kOptions, ordwell::ProgramArguments(argc, argv));
    if (arguments.answeredAlone == "help") {
      std::cout << kUsage;
      return 0;
    }
    if (arguments.answeredAlone == "version") {
      std::cout << "Brenlow " << ORDWELL_VERSION << "\n";
      return 0;
    }
    if (arguments.operands.size() > 1) throw ordwell::UsageError("one DIR at most");
    if (!arguments.operands.empty()) folder = arguments.operands.front();
  } catch (const ordwell::UsageError& e) {
    // The usage first: that is what a caller who got the arguments wrong looks for.
    std::cerr << kUsage << "Brenlow: " << e.what() << "\n";
    return 2;
  }
  const std::string output = ordwell::JoinPath(folder, kOutputName);
  try {
    // Never a set that a conversion is still writing; the tool that started this
    // converter hands its own lock down.
    ordwell::SetCurrentWork("writing \"" + output + "\"");
    std::unique_ptr<ordwell::FolderLock> lock = ordwell::WaitForFolderLock(folder, [&] {
      std::cerr << "Brenlow: waiting for another conversion in \"" << folder << "\" to end" << std::endl;
    });
    Convert(folder, output);
  } catch (const std::bad_alloc&) {
    std::cerr << "Brenlow: " << MemoryMessage(folder) << "\n";
    std::_Exit(1);
  } catch (const std::exception& e) {
    std::cerr << "Brenlow: " << e.what() << "\n";
    // After a failed write (a full disk) HDF5 still holds the file, and its clean-up at
    // exit crashes on it: leave without that clean-up; nothing else is pending.
    std::_Exit(1);
  }
  return 0;
}
