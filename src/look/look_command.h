#pragma once
// The command line of the pictures: `ordwell look` and `ordwell convert --look`.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "look/render.h"

namespace ordwell::look {

struct LookOptions {
  std::string outputDir;  // empty: beside each file
  PictureFormat format = PictureFormat::kPng;
  std::vector<std::string> files;
};

// `ordwell look`: prints each picture's path; every file not drawn gets one line on
// `err`. Returns 0 when every file was drawn, 1 when some was not.
int RunLookCommand(const LookOptions& options, std::ostream& out, std::ostream& err);

// For `ordwell convert --look`: draws the PNG picture of the SNIRF copy `tempCopy`
// beside it and, when `outputCopy` is not empty, beside that copy too. Returns the
// path of the last copy, the line convert prints. Throws when a picture fails.
std::string PicturesBesideCopies(const std::string& tempCopy, const std::string& outputCopy);

}  // namespace ordwell::look
