#pragma once
// Texts of a file as UTF-8 the drawing can take: SNIRF asks for ASCII or UTF-8, but a
// writer may store a name in another encoding, and one bad byte must not cost the
// picture.
#include <string>
#include <string_view>

namespace ordwell::look {

// `text` with every byte that does not belong to a well-formed UTF-8 sequence (and
// every control character) replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// A text of the file as a picture shows it: valid UTF-8, a long one cut to its first
// characters and its length.
std::string ShownText(std::string_view text);

}  // namespace ordwell::look
