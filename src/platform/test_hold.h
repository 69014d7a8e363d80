#pragma once
// Lets a test stop a real run at a known step, to interrupt it there: with
// ORDWELL_TEST_HOLD=NAME:FIFO set, the process that is about to put a file named NAME
// into place writes its process id and a line end into FIFO and waits there, with
// the FIFO kept open, until a signal ends it (the reader sees the end of the FIFO then).
// Only builds with the tests hold; the others ignore the variable. Held inside a
// NoStopSection, it goes on when the signal arrives and the process ends at the end
// of the section.
#include <string_view>

namespace ordwell {

void HoldForTestBefore(std::string_view fileName);

}  // namespace ordwell
