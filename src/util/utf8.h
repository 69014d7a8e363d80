#pragma once
// UTF-8 sequences, the way every text is held inside the tool.
#include <cstddef>
#include <string>
#include <string_view>

namespace ordwell {

// Length of the valid UTF-8 sequence at p (1..4), or 0 when it is not valid.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// True when every byte is below 0x80.
bool IsAscii(std::string_view text);

}  // namespace ordwell
