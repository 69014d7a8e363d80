// The build without tests: no step ever holds, whatever the environment says.
#include "platform/test_hold.h"

namespace ordwell {

void HoldForTestBefore(std::string_view) {}

}  // namespace ordwell
