#pragma once
// Paths as the command line prints them: one printed path is always one line.
#include <string>

namespace ordwell {

// `path` unchanged, or, when it holds a line break or another control character, in
// double quotes with C escapes ("\n", "\r", "\t", "\xHH", "\"", "\\").
std::string ShownPath(const std::string& path);

// `path` in double quotes, escaped as ShownPath does when it needs to be.
std::string QuotedPath(const std::string& path);

// `message` with every mention of `path` shown as ShownPath gives it.
std::string WithShownPath(const std::string& message, const std::string& path);

}  // namespace ordwell
