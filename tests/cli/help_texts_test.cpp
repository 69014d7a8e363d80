// The help texts: every line fits an 80-column terminal, and every option a command
// reads is shown in its usage line and its help.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/help_text.h"
#include "cli/subcommands.h"

namespace ordwell::cli {
namespace {

// Every text ordwell prints about its own use, named for the failure messages.
std::vector<std::pair<std::string, std::string>> AllTexts() {
  std::vector<std::pair<std::string, std::string>> texts = {
      {"ordwell --help", OverviewHelp()}, {"ordwell --version", VersionText()}, {"usage", ShortUsage(nullptr)}};
  for (const Subcommand& command : Subcommands()) {
    texts.emplace_back(std::string("ordwell help ") + command.name, HelpOf(command));
    texts.emplace_back(std::string("usage of ") + command.name, ShortUsage(&command));
  }
  return texts;
}

TEST(HelpTexts, EveryLineFitsEightyColumns) {
  for (const auto& [name, text] : AllTexts()) {
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.back(), '\n') << name;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << name << ": " << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << name << ": trailing blank in \"" << line << "\"";
      for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << name << ": " << line;
    }
  }
}

TEST(HelpTexts, EveryOptionIsShownWhereTheCommandIsDescribed) {
  const std::string overview = OverviewHelp();
  for (const Subcommand& command : Subcommands()) {
    const std::string help = HelpOf(command);
    EXPECT_EQ(help.rfind(std::string("usage: ordwell ") + command.name + " ", 0), 0u) << help;
    EXPECT_NE(overview.find(std::string("  ordwell ") + command.name + " "), std::string::npos) << command.name;
    EXPECT_NE(overview.find(command.summary), std::string::npos) << command.name;
    for (const OptionSpec& option : command.options) {
      const std::string name = std::string("--") + option.longName;
      const std::string listed = option.shortName ? std::string("  -") + option.shortName + ", " + name : "  " + name;
      EXPECT_NE(help.find("\n" + listed + " "), std::string::npos) << command.name << " " << listed;
      if (option.answersAlone) continue;
      const std::string shown = option.shortName ? std::string("-") + option.shortName : name;
      const std::string synopsis = command.synopsis;
      EXPECT_TRUE(synopsis.find("[" + shown) != std::string::npos || synopsis.find(shown + " ") != std::string::npos)
          << command.name << "'s usage line lacks " << shown;
    }
  }
}

TEST(HelpLayout, WrapsBetweenWordsAndKeepsBracketsWhole) {
  const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi "
                            "rho sigma tau upsilon phi chi psi omega";
  EXPECT_EQ(Wrapped(words, 4),
            "    alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi\n"
            "    omicron pi rho sigma tau upsilon phi chi psi omega\n");
  EXPECT_EQ(Wrapped("one\n\ntwo"), "one\n\ntwo\n");
  // A word longer than a line stands alone rather than being cut.
  const std::string path(90, 'x');
  EXPECT_EQ(Wrapped("a " + path + " b"), "a\n" + path + "\nb\n");
  EXPECT_EQ(SynopsisLines("usage: ordwell x ", "ROOT [--aaaa AAAAAAAAAAAAAAAAAAAA] [--bbbb BBBBBBBBBBBBBBBBBBBB] "
                                               "[--cccc CCCCCCCCCC] FILE..."),
            "usage: ordwell x ROOT [--aaaa AAAAAAAAAAAAAAAAAAAA]\n"
            "                      [--bbbb BBBBBBBBBBBBBBBBBBBB] [--cccc CCCCCCCCCC] FILE...\n");
  constexpr OptionSpec options[] = {{"user-positions-and-more", 'u', "ORIGIN OTHERS", "x", "long name"},
                                    {"a", 0, nullptr, nullptr, "short"}};
  EXPECT_EQ(OptionLines(options),
            "  -u, --user-positions-and-more ORIGIN OTHERS\n"
            "                        long name\n"
            "  --a                   short\n");
}

}  // namespace
}  // namespace ordwell::cli
