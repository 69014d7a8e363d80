#pragma once
// The command line of the pictures: `ordwell look` and `ordwell convert --look`.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ordwell::look {

// `ordwell look [-o DIR] [--format png|svg|pdf] [--] FILE.snirf...`, `args` without
// "look". Prints each picture's path; every file not drawn gets one line on `err`.
// Returns 0 when every file was drawn, 1 when some was not, 2 for a usage error.
int RunLookCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* LookUsageText();

// For `ordwell convert --look`: draws the PNG picture of the SNIRF copy `tempCopy`
// beside it and, when `outputCopy` is not empty, beside that copy too. Returns the
// path of the last copy, the line convert prints. Throws when a picture fails.
std::string PicturesBesideCopies(const std::string& tempCopy, const std::string& outputCopy);

}  // namespace ordwell::look
