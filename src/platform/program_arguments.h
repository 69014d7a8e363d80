#pragma once
// The program's arguments, without its name, in UTF-8.
#include <string>
#include <vector>

namespace ordwell {

// As the system gave them here; on Windows taken again from the wide command line,
// since `argv` there holds them in the ANSI code page, which loses every character
// of a file name outside it.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace ordwell
