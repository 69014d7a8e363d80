// The option parser under every command: where options may stand, how values are
// taken, and the words of each refusal.
#include "cli/option_parser.h"
#include "support/test_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ordwell::cli {
namespace {

constexpr OptionSpec kSpecs[] = {
    {"output", 'o', "DIR", "a folder", "x"},
    {"user", 0, "ORIGIN OTHERS", "ORIGIN and OTHERS", "x"},
    {"look", 0, nullptr, nullptr, "x"},
    {"sub", 0, "LABEL", "a label", "x"},
    {"ses", 0, "LABEL", "a label", "x"},
    {"help", 'h', nullptr, nullptr, "x", true},
};

using Args = std::vector<std::string>;
using Options = std::map<std::string, std::vector<std::string>>;

TEST(OptionParser, ReadsOptionsAnywhereAndOperandsInOrder) {
  const struct {
    Args args;
    Options options;
    Args operands;
  } cases[] = {
      {{"a", "-o", "d", "b"}, {{"output", {"d"}}}, {"a", "b"}},
      {{"-od", "a"}, {{"output", {"d"}}}, {"a"}},
      {{"--output=d", "a"}, {{"output", {"d"}}}, {"a"}},
      {{"--out", "d", "a"}, {{"output", {"d"}}}, {"a"}},  // an unambiguous beginning will do
      {{"a", "--user", "o.csv", "t.csv", "b"}, {{"user", {"o.csv", "t.csv"}}}, {"a", "b"}},
      {{"--user=o.csv", "t.csv"}, {{"user", {"o.csv", "t.csv"}}}, {}},
      {{"--user", "-o", "--", "a"}, {{"user", {"-o", "--"}}}, {"a"}},  // values are taken as they are
      {{"-o", "--look", "a"}, {{"output", {"--look"}}}, {"a"}},
      {{"--look", "--look", "a"}, {{"look", {}}}, {"a"}},  // a flag twice is still the flag
      {{"--", "-o", "--help", "a"}, {}, {"-o", "--help", "a"}},
      {{"-", "", "a"}, {}, {"-", "", "a"}},
      {{"--sub", "", "a"}, {{"sub", {""}}}, {"a"}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(kSpecs, c.args);
    const std::string label = ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options, c.options) << label;
    EXPECT_EQ(parsed.operands, c.operands) << label;
    EXPECT_FALSE(parsed.answeredAlone) << label;
  }
}

TEST(OptionParser, RefusalsNameTheOptionAsTyped) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"-q", "a"}, "unknown option \"-q\""},
      {{"-subject.datx"}, "unknown option \"-subject.datx\""},
      {{"a", "--colour=red"}, "unknown option \"--colour\""},
      {{"--s", "x"}, "option \"--s\" is ambiguous: --sub, --ses"},
      {{"--look=yes", "a"}, "--look takes no value"},
      {{"a", "-o"}, "-o needs a folder"},
      {{"a", "--out"}, "--out needs a folder"},
      {{"--user"}, "--user needs ORIGIN and OTHERS"},
      {{"--user", "o.csv"}, "--user needs ORIGIN and OTHERS"},
      {{"-o", "a", "--output", "b"}, "--output given twice"},
      {{"--user", "a", "b", "--user", "c", "d"}, "--user given twice"},
  };
  for (const auto& c : cases) {
    try {
      ParseArguments(kSpecs, c.args);
      ADD_FAILURE() << "no error for " << ::testing::PrintToString(c.args);
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST(OptionParser, HelpAnswersAloneWhereverItStands) {
  for (const Args& args : {Args{"--help"}, Args{"a", "-h", "-q"}, Args{"-o", "d", "--he"}}) {
    const ParsedArguments parsed = ParseArguments(kSpecs, args);
    EXPECT_EQ(parsed.answeredAlone, "help") << ::testing::PrintToString(args);
  }
  // What comes before it is still read: a mistake there is reported first.
  EXPECT_THROW(ParseArguments(kSpecs, {"-q", "--help"}), UsageError);
}

TEST(OptionParser, EachParseStartsAfreshAndIgnoresPosixlyCorrect) {
  // A parse that stopped inside "-qo" must not leave getopt's place for the next one.
  EXPECT_THROW(ParseArguments(kSpecs, {"-qo", "x"}), UsageError);
  testing::SetEnvironment("POSIXLY_CORRECT", "1");
  const ParsedArguments parsed = ParseArguments(kSpecs, {"a", "-o", "d", "b"});
  testing::UnsetEnvironment("POSIXLY_CORRECT");
  EXPECT_EQ(parsed.operands, (Args{"a", "b"}));
  EXPECT_EQ(parsed.Value("output"), "d");
  EXPECT_EQ(parsed.Value("look"), std::nullopt);
}

}  // namespace
}  // namespace ordwell::cli
