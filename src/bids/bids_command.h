#pragma once
// `ordwell bids`: convert each FILE as `ordwell convert` does, then put it into a BIDS
// dataset.
#include <iosfwd>
#include <string>
#include <vector>

#include "bids/bids_options.h"
#include "core/conversion_services.h"

namespace ordwell::bids {

// Returns the exit status of `convert`. Throws UsageError, before anything is
// converted, when the FILEs cannot all find a place in the dataset.
int RunBidsCommand(const BidsOptions& o, ConversionServices services, std::ostream& out, std::ostream& err);

}  // namespace ordwell::bids
