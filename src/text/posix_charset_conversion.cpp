#include "text/charset_conversion.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "util/utf8.h"

namespace ordwell {
namespace {

const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

class Iconv {
 public:
  explicit Iconv(iconv_t cd) : cd_(cd) {}
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

 protected:
  iconv_t cd_;
};

class IconvDecoder : public CharsetDecoder, Iconv {
 public:
  using Iconv::Iconv;

  size_t Decode(std::string_view bytes, bool last, std::string& out) override {
    const size_t start = out.size();
    out.resize(start + bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = out.data() + start;
    size_t outLeft = out.size() - start;
    while (inLeft > 0) {
      if (iconv(cd_, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) break;            // cannot happen with the size above
      if (errno == EINVAL && !last) break;  // a character the next block finishes
      // A byte the set does not define: replace it and go on.
      ++in;
      --inLeft;
      std::string rep;
      AppendUtf8(rep, 0xFFFD);
      if (outLeft < rep.size()) break;
      std::memcpy(dst, rep.data(), rep.size());
      dst += rep.size();
      outLeft -= rep.size();
    }
    out.resize(out.size() - outLeft);
    return bytes.size() - inLeft;
  }
};

class IconvEncoder : public CharsetEncoder, Iconv {
 public:
  using Iconv::Iconv;

  std::optional<std::string> EncodeCharacter(std::string_view character) override {
    char buf[16];
    char* in = const_cast<char*>(character.data());
    size_t inLeft = character.size();
    char* dst = buf;
    size_t outLeft = sizeof buf;
    if (iconv(cd_, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return std::nullopt;
    }
    return std::string(buf, sizeof buf - outLeft);
  }
};

}  // namespace

std::unique_ptr<CharsetDecoder> OpenCharsetDecoder(const std::string& setName) {
  const iconv_t cd = iconv_open("UTF-8", setName.c_str());
  if (cd == kNoIconv) return nullptr;
  return std::make_unique<IconvDecoder>(cd);
}

std::unique_ptr<CharsetEncoder> OpenCharsetEncoder(const std::string& setName) {
  const iconv_t cd = iconv_open(setName.c_str(), "UTF-8");
  if (cd == kNoIconv) return nullptr;
  return std::make_unique<IconvEncoder>(cd);
}

}  // namespace ordwell
