#include "text/charset_conversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "platform/windows_api.h"

namespace ordwell {
namespace {

// Names of sets as the POSIX build knows them, with their code pages; "CP<n>" and
// "WINDOWS-<n>" name code page n, "ISO-8859-<k>" is 28590 + k.
struct NamedPage {
  const char* name;  // upper case, without "-" and "_"
  UINT page;
};
constexpr NamedPage kNamedPages[] = {
    {"ASCII", 20127},  {"USASCII", 20127}, {"ANSIX3.41968", 20127}, {"SHIFTJIS", 932}, {"SJIS", 932},
    {"EUCJP", 20932},  {"GBK", 936},       {"GB2312", 936},         {"GB18030", 54936}, {"BIG5", 950},
    {"EUCKR", 51949},  {"KOI8R", 20866},   {"KOI8U", 21866},        {"UTF8", CP_UTF8},
};

std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

UINT NumberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  UINT n = 0;
  const char* end = name.data() + name.size();
  auto r = std::from_chars(name.data() + prefix.size(), end, n);
  return r.ec == std::errc() && r.ptr == end ? n : 0;
}

// The code page of a set's name; 0 for one the system does not have.
UINT CodePageOf(const std::string& setName) {
  const std::string name = Normalised(setName);
  UINT page = 0;
  for (const NamedPage& named : kNamedPages)
    if (name == named.name) page = named.page;
  if (page == 0) page = NumberAfter(name, "CP");
  if (page == 0) page = NumberAfter(name, "WINDOWS");
  if (page == 0) page = NumberAfter(name, "IBM");
  if (UINT k = NumberAfter(name, "ISO8859"); page == 0 && k > 0) page = 28590 + k;
  return page != 0 && ::IsValidCodePage(page) ? page : 0;
}

class CodePageDecoder : public CharsetDecoder {
 public:
  explicit CodePageDecoder(UINT page) : page_(page) {
    CPINFO info{};
    if (::GetCPInfo(page, &info)) maxCharSize_ = info.MaxCharSize;
  }

  size_t Decode(std::string_view bytes, bool last, std::string& out) override {
    const size_t used = last ? bytes.size() : Complete(bytes);
    if (used == 0) return 0;
    const int size = static_cast<int>(std::min<size_t>(used, INT_MAX / 2));
    const int n = ::MultiByteToWideChar(page_, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(page_, 0, bytes.data(), size, wide.data(), n);
    out += Utf8(wide);
    return static_cast<size_t>(size);
  }

 private:
  // The bytes that hold whole characters only: a lead byte at the end waits for the
  // next block.
  size_t Complete(std::string_view bytes) const {
    if (maxCharSize_ <= 1) return bytes.size();
    if (maxCharSize_ == 2) {
      size_t i = 0;
      while (i < bytes.size()) i += ::IsDBCSLeadByteEx(page_, static_cast<BYTE>(bytes[i])) ? 2 : 1;
      return i > bytes.size() ? bytes.size() - 1 : bytes.size();
    }
    // Longer sequences: the longest front that converts without an error.
    for (size_t cut = 0; cut < maxCharSize_ && cut < bytes.size(); ++cut) {
      const size_t size = bytes.size() - cut;
      if (::MultiByteToWideChar(page_, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(size), nullptr, 0) > 0)
        return size;
    }
    return bytes.size();
  }

  UINT page_;
  size_t maxCharSize_ = 1;
};

class CodePageEncoder : public CharsetEncoder {
 public:
  explicit CodePageEncoder(UINT page) : page_(page) {}

  std::optional<std::string> EncodeCharacter(std::string_view character) override {
    const std::wstring wide = Wide(character);
    if (wide.empty()) return std::nullopt;
    char buf[16];
    BOOL replaced = FALSE;
    const int n = ::WideCharToMultiByte(page_, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), buf,
                                        sizeof buf, nullptr, &replaced);
    if (n <= 0 || replaced) return std::nullopt;
    return std::string(buf, static_cast<size_t>(n));
  }

 private:
  UINT page_;
};

}  // namespace

std::unique_ptr<CharsetDecoder> OpenCharsetDecoder(const std::string& setName) {
  const UINT page = CodePageOf(setName);
  if (page == 0) return nullptr;
  return std::make_unique<CodePageDecoder>(page);
}

std::unique_ptr<CharsetEncoder> OpenCharsetEncoder(const std::string& setName) {
  const UINT page = CodePageOf(setName);
  if (page == 0) return nullptr;
  return std::make_unique<CodePageEncoder>(page);
}

}  // namespace ordwell
