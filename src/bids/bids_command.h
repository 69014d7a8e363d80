#pragma once
// `ordwell bids`: convert each FILE as `ordwell convert` does, then put it into a BIDS
// dataset.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/conversion_services.h"

namespace ordwell::bids {

// args as after "ordwell" (args[0] is "bids"). Returns the exit status of `convert`.
int RunBidsCommand(const std::vector<std::string>& args, ConversionServices services, std::ostream& out,
                   std::ostream& err);

}  // namespace ordwell::bids
