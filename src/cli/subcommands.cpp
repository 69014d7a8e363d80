#include "cli/subcommands.h"

#include <filesystem>
#include <iostream>

#include "cli/convert_command.h"
#include "cli/command_options.h"
#include "cli/help_text.h"
#include "platform/filesystem_path.h"

namespace ordwell::cli {
namespace {

constexpr OptionSpec kHelpOption{"help", 'h', nullptr, nullptr, "this text", true};

constexpr OptionSpec kConvertOptions[] = {
    kUserOption,
    {"output", 'o', "DIR", "a folder", "also copy every SNIRF file into DIR"},
    {"look", 0, nullptr, nullptr, "draw a picture of each SNIRF file beside its copies"},
    kHelpOption,
};

constexpr OptionSpec kLookOptions[] = {
    {"output", 'o', "DIR", "a folder", "put the pictures into DIR (made when missing) instead of beside each file"},
    {"format", 0, "png|svg|pdf", "png, svg or pdf", "the pictures' format (png when not given)"},
    kHelpOption,
};

constexpr OptionSpec kBidsOptions[] = {
    {"task", 0, "LABEL", "a label", "the task (required)"},
    {"sub", 0, "LABEL", "a label",
     "the subject; without it each FILE's name gives one (its letters and digits: \"P 07-a.datx\" -> P07a)"},
    {"ses", 0, "LABEL", "a label", "the session"},
    {"acq", 0, "LABEL", "a label", "the acquisition (e.g. a probe layout)"},
    {"run", 0, "N", "a number",
     "the run; with --sub and several FILEs they are runs 1, 2, ... (or N, N+1, ...) in the order given"},
    {"description", 0, "FILE", "a file",
     "a JSON object with the dataset's Name, Authors, License, Funding ...: its keys go into "
     "dataset_description.json when the dataset is made"},
    kUserOption,
    kHelpOption,
};

constexpr Subcommand kSubcommands[] = {
    {"convert", "convert Tavik data files (.datx or .dat) into SNIRF files",
     "[--user ORIGIN OTHERS] [-o DIR] [--look] [--] FILE...", kConvertOptions,
     "Converts each Tavik data file (.datx or .dat) into a SNIRF file in the folder temp of the current folder, "
     "and with -o also into DIR. The current folder is the base folder: the intermediate files, STD_POS3D and the "
     "converter are there. Prints the path of each SNIRF file; each file not converted gets one line on stderr.",
     "Exit status: 0 every file converted, 1 some file not converted, 2 usage error; 129, 130, 143 stopped by "
     "SIGHUP, SIGINT or SIGTERM.",
     "ordwell", RunConvertCommand},
    {"look", "draw a picture of each SNIRF file", "[-o DIR] [--format png|svg|pdf] [--] FILE.snirf...", kLookOptions,
     "Draws one picture of each SNIRF file: the probe, every channel's signal, the stimulus intervals, flat and "
     "clipped channels in orange. NAME.png beside the file, or in DIR with -o; a file with several /nirs groups "
     "also gives NAME_nirs2.png and so on. Prints the path of every picture.",
     "Exit status: 0 every file drawn, 1 some file not drawn, 2 usage error.", "ordwell look", RunLookCommand},
    {"bids", "convert Tavik data files into a BIDS dataset",
     "ROOT --task LABEL [--sub LABEL] [--ses LABEL] [--acq LABEL] [--run N] [--description FILE] [--user ORIGIN OTHERS] [--] FILE...",
     kBidsOptions,
     "Converts each Tavik data file as `ordwell convert` does and puts its SNIRF file with its sidecar files into "
     "the BIDS dataset ROOT (created when missing).\n\n"
     "Labels are letters and digits only. Running the same command again replaces those recordings' files.",
     "Exit status: 0 every file converted, 1 some file not converted, 2 usage error.", "ordwell bids",
     RunBidsCommand},
};

constexpr OptionSpec kProgramOptions[] = {kHelpOption, {"version", 0, nullptr, nullptr, "the version", true}};

constexpr const char* kProgramUsage =
    "usage: ordwell [FILE...]         open the window, with these recordings listed\n"
    "       ordwell COMMAND ARG...    run COMMAND, without the window\n"
    "       ordwell help [COMMAND]    what COMMAND does; also ordwell COMMAND --help\n"
    "       ordwell --version\n";

int Say(Console& console, const std::string& text) {
  console.out << text;
  return OutputReached(console.out, console.err) ? 0 : kExitSomeFailed;
}

std::string Lead(const Subcommand& command) { return std::string("ordwell ") + command.name + " "; }

int Help(const std::vector<std::string>& args, Console& console) {
  if (args.size() > 2) throw UsageError("help takes one COMMAND");
  if (args.size() == 1 || args[1] == "help") return Say(console, OverviewHelp());
  const Subcommand* command = FindSubcommand(args[1]);
  if (!command) throw UsageError("unknown command \"" + args[1] + "\"");
  return Say(console, HelpOf(*command));
}

bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// `ordwell FILE...`, as a file manager's "Open with" runs it: every argument names a
// recording, a SNIRF file or a folder. A mistyped command stays a usage error.
bool NamesFilesForWindow(const std::vector<std::string>& args) {
  if (FindSubcommand(args[0]) || args[0] == "help") return false;
  for (const std::string& arg : args) {
    if (IsOption(arg)) return false;
    std::error_code ec;
    const bool named = EndsWith(arg, ".datx") || EndsWith(arg, ".dat") || EndsWith(arg, ".snirf");
    if (!named && !std::filesystem::exists(FsPath(arg), ec)) return false;
  }
  return true;
}

}  // namespace

std::span<const Subcommand> Subcommands() { return kSubcommands; }

const Subcommand* FindSubcommand(const std::string& name) {
  for (const Subcommand& command : kSubcommands)
    if (name == command.name) return &command;
  return nullptr;
}

ParsedArguments ParseFor(const std::string& name, const std::vector<std::string>& args) {
  return ParseArguments(FindSubcommand(name)->options, args);
}

std::string OverviewHelp() {
  std::string text = std::string(kProgramUsage) + "\nCommands:\n";
  for (const Subcommand& command : kSubcommands)
    text += SynopsisLines("  " + Lead(command), command.synopsis) + Wrapped(command.summary, 6);
  return text + "\n" +
         Wrapped("The current folder is the base folder: the intermediate files, STD_POS3D and the converter are "
                 "there, and the SNIRF files go into its folder temp.");
}

std::string HelpOf(const Subcommand& command) {
  return SynopsisLines("usage: " + Lead(command), command.synopsis) + "\n" + Wrapped(command.description) +
         "\nOptions:\n" + OptionLines(command.options) + "\n" + Wrapped(command.exitStatus);
}

std::string VersionText() { return std::string("ordwell ") + ORDWELL_VERSION + "\n"; }

std::string ShortUsage(const Subcommand* command) {
  if (!command) return std::string(kProgramUsage) + "(ordwell --help tells more)\n";
  return SynopsisLines("usage: " + Lead(*command), command->synopsis) + "(" + Lead(*command) +
         "--help tells more)\n";
}

int RunCommandLine(const std::vector<std::string>& args, Console& console, const std::function<int()>& openWindow) {
  if (args.empty() || NamesFilesForWindow(args)) return openWindow();
  const Subcommand* command = nullptr;
  try {
    if (IsOption(args[0])) {
      const ParsedArguments program = ParseArguments(kProgramOptions, args);
      if (program.answeredAlone == "help") return Say(console, OverviewHelp());
      if (program.answeredAlone == "version") return Say(console, VersionText());
    }
    if (args[0] == "help") return Help(args, console);
    command = FindSubcommand(args[0]);
    if (!command) throw UsageError("unknown command \"" + args[0] + "\"");
    const ParsedArguments arguments = ParseArguments(command->options, {args.begin() + 1, args.end()});
    if (arguments.answeredAlone) return Say(console, HelpOf(*command));
    return command->run(arguments, console);
  } catch (const UsageError& e) {
    console.err << (command ? command->messagePrefix : "ordwell") << ": " << e.what() << "\n" << ShortUsage(command);
    return kExitUsage;
  } catch (const std::exception& e) {
    console.err << (command ? command->messagePrefix : "ordwell") << ": " << e.what() << "\n";
    return kExitSomeFailed;
  }
}

}  // namespace ordwell::cli
