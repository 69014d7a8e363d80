// Paths as the command line prints them: one path, one line.
#include <gtest/gtest.h>

#include "util/shown_path.h"

namespace ordwell {
namespace {

TEST(ShownPath, ControlCharactersAreEscapedInsideQuotes) {
  struct Case {
    std::string path, shown, quoted;
  } cases[] = {
      {"/data/a b\"c\\d.datx", "/data/a b\"c\\d.datx", "\"/data/a b\"c\\d.datx\""},  // printable: as it is
      {"/data/Pr\xC3\xBC" "fung.datx", "/data/Pr\xC3\xBC" "fung.datx", "\"/data/Pr\xC3\xBC" "fung.datx\""},
      {"/a\nb", "\"/a\\nb\"", "\"/a\\nb\""},
      {"/a\r\n\t", "\"/a\\r\\n\\t\"", "\"/a\\r\\n\\t\""},
      {std::string("/a\x1B[31m\x7F\0b", 10), "\"/a\\x1B[31m\\x7F\\x00b\"", "\"/a\\x1B[31m\\x7F\\x00b\""},
      {"/\"q\"\\\n", "\"/\\\"q\\\"\\\\\\n\"", "\"/\\\"q\\\"\\\\\\n\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownPath(c.path), c.shown);
    EXPECT_EQ(QuotedPath(c.path), c.quoted);
  }
}

TEST(ShownPath, MessagesKeepOnePairOfQuotes) {
  EXPECT_EQ(WithShownPath("Cannot open file \"/a\nb\": No such file", "/a\nb"),
            "Cannot open file \"/a\\nb\": No such file");
  EXPECT_EQ(WithShownPath("/a\nb:3: bad, /a\nb again", "/a\nb"), "\"/a\\nb\":3: bad, \"/a\\nb\" again");
  EXPECT_EQ(WithShownPath("/plain: bad", "/plain"), "/plain: bad");
}

}  // namespace
}  // namespace ordwell
