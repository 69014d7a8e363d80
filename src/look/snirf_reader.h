#pragma once
// Reads any SNIRF file (1.0 or 1.1, from any writer) into the summaries a picture
// needs: every /nirs group, every data block, read once in blocks of rows.
#include <cstddef>
#include <string>

#include "look/recording_summary.h"

namespace ordwell::look {

// `columns` is the number of time columns of the envelopes (the width of the signal
// plot in pixels). Throws one message naming the file and what is missing when the
// file cannot be drawn.
SnirfSummary ReadSnirfSummary(const std::string& path, size_t columns);

}  // namespace ordwell::look
