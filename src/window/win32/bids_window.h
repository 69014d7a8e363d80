#pragma once
// "Make BIDS dataset…": asks for the dataset folder, the task and the optional labels.
#include "platform/windows_api.h"

#include <optional>

#include "window/study_bids.h"

namespace ordwell::win32 {

// A modal window over `owner`, filled with `start`; the words typed (trimmed), or
// nothing when cancelled.
std::optional<BidsWords> AskBidsWords(HWND owner, const BidsWords& start);

}  // namespace ordwell::win32
