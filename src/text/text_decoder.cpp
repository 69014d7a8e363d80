#include "text/text_decoder.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/charset_conversion.h"

namespace ordwell {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a UTF-8 sequence led by c announces (1..4), 0 for a byte that leads none.
size_t AnnouncedLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 0;
}

// Returns the offset of the first byte that is not plain, valid ASCII-or-UTF-8, or npos.
size_t FirstInvalidUtf8(std::string_view s) {
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = p + s.size();
  auto* begin = p;
  while (p < end) {
    // ASCII 32 and 8 bytes at a time: the common case of a device file.
    if (end - p >= 32) {
      uint64_t words[4];
      std::memcpy(words, p, 32);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
        p += 32;
        continue;
      }
    }
    if (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        p += 8;
        continue;
      }
    }
    size_t len = Utf8SequenceLength(p, end);
    if (len == 0) return static_cast<size_t>(p - begin);
    p += len;
  }
  return std::string_view::npos;
}

void AppendRepairedUtf8(std::string& out, std::string_view s) {
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = p + s.size();
  while (p < end) {
    size_t len = Utf8SequenceLength(p, end);
    if (len == 0) {
      AppendUtf8(out, kReplacement);
      ++p;
    } else {
      out.append(reinterpret_cast<const char*>(p), len);
      p += len;
    }
  }
}

// The bytes a block may use when a multi-byte character could go on in the next one:
// all but a sequence at the end that is shorter than its first byte announces.
size_t CompleteUtf8(std::string_view bytes) {
  const size_t n = bytes.size();
  for (size_t back = 1; back <= std::min<size_t>(n, 4); ++back) {
    const auto c = static_cast<unsigned char>(bytes[n - back]);
    if (IsContinuation(c)) continue;
    return AnnouncedLength(c) > back ? n - back : n;
  }
  return n;
}

}  // namespace

TextDecoder::TextDecoder(const Charset& ansi) : ansi_(ansi) {}

TextDecoder::~TextDecoder() = default;

size_t TextDecoder::Start(std::string_view head) {
  if (head.substr(0, 3) == kUtf8Bom) {
    kind_ = Kind::kUtf8;
    return 3;
  }
  if (head.substr(0, 2) == "\xFF\xFE") {
    kind_ = Kind::kUtf16Le;
    return 2;
  }
  if (head.substr(0, 2) == "\xFE\xFF") {
    kind_ = Kind::kUtf16Be;
    return 2;
  }
  if (ansi_.IsUtf8()) {
    kind_ = Kind::kUtf8;
  } else if (ansi_.IsAscii()) {
    kind_ = Kind::kAscii;
  } else {
    system_ = OpenCharsetDecoder(ansi_.name());
    // A set the system cannot convert from is read as UTF-8.
    kind_ = system_ ? Kind::kSystem : Kind::kUtf8;
  }
  return 0;
}

size_t TextDecoder::Decode(std::string_view bytes, bool last, std::string_view& text) {
  switch (kind_) {
    case Kind::kUtf8:
      return DecodeUtf8(bytes, last, text);
    case Kind::kAscii:
      if (IsAscii(bytes)) {
        text = bytes;
        return bytes.size();
      }
      out_.clear();
      for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80) out_ += c;
        else AppendUtf8(out_, kReplacement);
      }
      text = out_;
      return bytes.size();
    case Kind::kUtf16Le:
    case Kind::kUtf16Be: {
      const size_t used = DecodeUtf16(bytes, last);
      text = out_;
      return used;
    }
    case Kind::kSystem: {
      out_.clear();
      const size_t used = system_->Decode(bytes, last, out_);
      text = out_;
      return used;
    }
  }
  return 0;
}

size_t TextDecoder::DecodeUtf8(std::string_view bytes, bool last, std::string_view& text) {
  const size_t used = last ? bytes.size() : CompleteUtf8(bytes);
  const std::string_view whole = bytes.substr(0, used);
  const size_t invalid = FirstInvalidUtf8(whole);
  if (invalid == std::string_view::npos) {
    text = whole;
    return used;
  }
  // Only this block is copied to be repaired, from its first bad byte on.
  out_.assign(whole.substr(0, invalid));
  AppendRepairedUtf8(out_, whole.substr(invalid));
  text = out_;
  return used;
}

size_t TextDecoder::DecodeUtf16(std::string_view bytes, bool last) {
  const bool big = kind_ == Kind::kUtf16Be;
  out_.clear();
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t i) -> char16_t {
    auto a = static_cast<unsigned char>(bytes[2 * i]);
    auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char16_t>(big ? (a << 8 | b) : (b << 8 | a));
  };
  for (size_t i = 0; i < units; ++i) {
    char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 == units && !last) return 2 * i;  // its pair may begin the next block
      if (i + 1 < units) {
        char16_t v = unit(i + 1);
        if (v >= 0xDC00 && v <= 0xDFFF) {
          AppendUtf8(out_, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(v) - 0xDC00));
          ++i;
          continue;
        }
      }
    }
    AppendUtf8(out_, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : char32_t(u));
  }
  if (bytes.size() % 2 == 0) return bytes.size();
  if (!last) return bytes.size() - 1;
  AppendUtf8(out_, kReplacement);  // a torn last unit
  return bytes.size();
}

size_t TextDecoder::FindNul(std::string_view bytes) const {
  if (UnitSize() == 1) return bytes.find('\0');
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i] == '\0' && bytes[i + 1] == '\0') return i;
  return std::string_view::npos;
}

bool TextDecoder::OnlyPadding(std::string_view bytes) const {
  auto padding = [](char32_t c) { return c == 0 || c == '\r' || c == '\n'; };
  if (UnitSize() == 1) {
    for (char c : bytes)
      if (!padding(static_cast<unsigned char>(c))) return false;
    return true;
  }
  const bool big = kind_ == Kind::kUtf16Be;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    if (!padding(big ? (a << 8 | b) : (b << 8 | a))) return false;
  }
  return true;
}

}  // namespace ordwell
