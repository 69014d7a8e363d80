// `ordwell look`.
#include "cli/command_options.h"
#include "cli/subcommands.h"
#include "look/render.h"

namespace ordwell::cli {

look::LookOptions LookOptionsFrom(const ParsedArguments& arguments) {
  look::LookOptions options;
  options.outputDir = arguments.Value("output").value_or("");
  if (std::optional<std::string> name = arguments.Value("format")) {
    std::optional<look::PictureFormat> format = look::FormatNamed(*name);
    if (!format) throw UsageError("--format \"" + *name + "\": png, svg or pdf");
    options.format = *format;
  }
  options.files = arguments.operands;
  if (options.files.empty()) throw UsageError("look needs at least one FILE");
  return options;
}

int RunLookCommand(const ParsedArguments& arguments, Console& console) {
  return look::RunLookCommand(LookOptionsFrom(arguments), console.out, console.err);
}

}  // namespace ordwell::cli
