#include "text/encoding.h"

#include "text/text_decoder.h"
#include "util/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/charset_conversion.h"

namespace ordwell {
namespace {

std::string Normalised(std::string name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool TextGoesOnAfterNul(std::string_view bytes) {
  TextDecoder decoder(Charset::Utf8());
  bytes.remove_prefix(decoder.Start(bytes));
  const size_t nul = decoder.FindNul(bytes);
  return nul != std::string_view::npos && !decoder.OnlyPadding(bytes.substr(nul));
}

Charset::Charset(std::string name) : name_(std::move(name)) {
  std::string n = Normalised(name_);
  if (n == "UTF8") kind_ = Kind::kUtf8;
  else if (n == "ANSIX3.41968" || n == "ASCII" || n == "USASCII") kind_ = Kind::kAscii;
  else kind_ = Kind::kOther;
}



std::optional<std::string_view> TextAsStored(std::string_view bytes, const Charset& ansi) {
  TextDecoder decoder(ansi);
  bytes.remove_prefix(decoder.Start(bytes));
  // A NUL ends the text, so only the part before it needs to be valid.
  bytes = bytes.substr(0, decoder.FindNul(bytes));
  std::string_view text;
  decoder.Decode(bytes, true, text);
  if (text.data() != bytes.data()) return std::nullopt;
  return text;
}

std::string DecodeText(std::string_view bytes, const Charset& ansi) {
  TextDecoder decoder(ansi);
  bytes.remove_prefix(decoder.Start(bytes));
  bytes = bytes.substr(0, decoder.FindNul(bytes));
  std::string_view text;
  decoder.Decode(bytes, true, text);
  return std::string(text);
}

std::string EncodeText(std::string_view utf8, const Charset& ansi) {
  if (ansi.IsUtf8() || IsAscii(utf8)) return std::string(utf8);
  if (ansi.IsAscii()) {
    std::string out;
    out.reserve(utf8.size());
    auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    auto* end = p + utf8.size();
    while (p < end) {
      size_t len = Utf8SequenceLength(p, end);
      out += (len == 1) ? static_cast<char>(*p) : '?';
      p += len == 0 ? 1 : len;
    }
    return out;
  }
  const std::unique_ptr<CharsetEncoder> encoder = OpenCharsetEncoder(ansi.name());
  if (!encoder) return std::string(utf8);
  std::string out;
  auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  auto* end = p + utf8.size();
  while (p < end) {
    size_t len = Utf8SequenceLength(p, end);
    if (len == 0) len = 1;
    const std::optional<std::string> bytes =
        encoder->EncodeCharacter(std::string_view(reinterpret_cast<const char*>(p), len));
    out += bytes ? *bytes : "?";
    p += len;
  }
  return out;
}

}  // namespace ordwell
