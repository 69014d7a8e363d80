#include "platform/encoding.h"

#include "platform/text_decoder.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace ordwell {
namespace {

std::string Normalised(std::string name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  size_t len;
  char32_t min;
  if ((c & 0xE0) == 0xC0) { len = 2; min = 0x80; }
  else if ((c & 0xF0) == 0xE0) { len = 3; min = 0x800; }
  else if ((c & 0xF8) == 0xF0) { len = 4; min = 0x10000; }
  else return 0;
  if (static_cast<size_t>(end - p) < len) return 0;
  char32_t cp = c & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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

namespace {

// The name of the locale that sets the character type, as the C library picks it.
std::string CharacterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

Charset Charset::FromLocale() {
  // The C and POSIX locales (cron jobs, containers, sessions without LANG) are taken
  // as UTF-8, as current tools take them; a locale that cannot be loaded leaves the
  // process in the C locale.
  const std::string locale = CharacterLocaleName();
  if (locale == "C" || locale == "POSIX") return Utf8();
  locale_t loc = newlocale(LC_CTYPE_MASK, locale.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return Utf8();
  std::string name = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  return name.empty() ? Utf8() : Charset(name);
}

bool IsAscii(std::string_view text) {
  // Every block of the set's files passes here: OR whole chunks together (a loop the
  // compiler vectorises) and stop at the first chunk with a high bit.
  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < text.size(); at += kChunk) {
    const std::string_view chunk = text.substr(at, kChunk);
    unsigned char bits = 0;
    for (char c : chunk) bits |= static_cast<unsigned char>(c);
    if (bits & 0x80) return false;
  }
  return true;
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
  iconv_t cd = iconv_open(ansi.name().c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string out;
  auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  auto* end = p + utf8.size();
  while (p < end) {
    size_t len = Utf8SequenceLength(p, end);
    if (len == 0) len = 1;
    char buf[16];
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(p));
    size_t inLeft = len;
    char* dst = buf;
    size_t outLeft = sizeof buf;
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      out += '?';
    } else {
      out.append(buf, sizeof buf - outLeft);
    }
    p += len;
  }
  iconv_close(cd);
  return out;
}

}  // namespace ordwell
