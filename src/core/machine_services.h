#pragma once
#include "core/conversion_services.h"

namespace ordwell {

// The real machine's file system, processes, clock, character set and folder locks.
ConversionServices MachineServices();

}  // namespace ordwell
