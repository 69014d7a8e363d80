#pragma once
// Decodes the bytes of a text file into UTF-8 block by block, giving exactly the text
// the whole file would give: a character, a line end or a UTF-16 surrogate pair cut
// by a block's end is finished with the next block.
#include <memory>
#include <string>
#include <string_view>

#include "text/charset_conversion.h"
#include "text/encoding.h"

namespace ordwell {

class TextDecoder {
 public:
  explicit TextDecoder(const Charset& ansi);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Chooses the encoding from the file's first bytes (at least three, or the whole
  // file): a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE, otherwise the
  // ANSI set applies. Returns the length of the mark, which is not text.
  size_t Start(std::string_view head);

  // Decodes the front of `bytes` into `text` (a view of `bytes` itself when decoding
  // changes nothing, else of a buffer kept until the next call). Returns how many
  // bytes it used: the others begin a character that the next block finishes, and
  // must lead the next call. With `last`, every byte is used.
  size_t Decode(std::string_view bytes, bool last, std::string_view& text);

  // Where the text ends: the offset of the first NUL character (a NUL code unit in
  // UTF-16), or npos.
  size_t FindNul(std::string_view bytes) const;
  // The size of a code unit: 2 in UTF-16, else 1.
  size_t UnitSize() const { return kind_ == Kind::kUtf16Le || kind_ == Kind::kUtf16Be ? 2 : 1; }
  // True when the whole units of `bytes` are only NULs, CRs and LFs: what may follow the
  // NUL that ends a text without losing anything.
  bool OnlyPadding(std::string_view bytes) const;

 private:
  enum class Kind { kUtf8, kAscii, kUtf16Le, kUtf16Be, kSystem };
  size_t DecodeUtf8(std::string_view bytes, bool last, std::string_view& text);
  size_t DecodeUtf16(std::string_view bytes, bool last);

  Charset ansi_;
  Kind kind_ = Kind::kUtf8;
  std::unique_ptr<CharsetDecoder> system_;  // the ANSI set's, opened by Start
  std::string out_;
};

}  // namespace ordwell
