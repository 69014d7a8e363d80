#pragma once
// Conversion between UTF-8 and another character set, done by the system: iconv on
// POSIX, the code-page calls on Windows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// From the set to UTF-8, a block at a time.
class CharsetDecoder {
 public:
  virtual ~CharsetDecoder() = default;
  // Appends the UTF-8 of the front of `bytes` to `out`, a byte the set does not define
  // as U+FFFD. Returns how many bytes it used: all of them with `last`, else a
  // character that the next block finishes is left.
  virtual size_t Decode(std::string_view bytes, bool last, std::string& out) = 0;
};

// From UTF-8 to the set, a character at a time.
class CharsetEncoder {
 public:
  virtual ~CharsetEncoder() = default;
  // The bytes of one UTF-8 character in the set; nothing when the set lacks it.
  virtual std::optional<std::string> EncodeCharacter(std::string_view character) = 0;
};

// nullptr when the system cannot convert that set.
std::unique_ptr<CharsetDecoder> OpenCharsetDecoder(const std::string& setName);
std::unique_ptr<CharsetEncoder> OpenCharsetEncoder(const std::string& setName);

}  // namespace ordwell
