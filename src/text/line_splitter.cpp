#include "text/line_splitter.h"

#include <cstring>

namespace ordwell {

void LineSplitter::Feed(std::string_view text) {
  text_ = text;
  pos_ = 0;
  lfKnown_ = false;
}

bool LineSplitter::Next(std::string_view& line) {
  if (pendingTaken_) {
    pending_.clear();
    pendingTaken_ = false;
  }
  if (skipLf_ && pos_ < text_.size()) {
    skipLf_ = false;
    if (text_[pos_] == '\n') ++pos_;
  }
  if (pos_ >= text_.size()) return false;
  const char* const begin = text_.data();
  const char* p = begin + pos_;
  const char* end = begin + text_.size();
  // The next LF is kept across lines, so text with lone CR line ends is not searched
  // to its end once per line.
  if (!lfKnown_ || lf_ < pos_) {
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    lf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - begin) : text_.size();
    lfKnown_ = true;
  }
  const char* stop = begin + lf_;
  const void* cr = std::memchr(p, '\r', static_cast<size_t>(stop - p));
  if (cr) stop = static_cast<const char*>(cr);
  if (stop == end) {
    pending_.append(p, static_cast<size_t>(end - p));
    pos_ = text_.size();
    return false;
  }
  pos_ = static_cast<size_t>(stop - begin) + 1;
  if (*stop == '\r') {
    if (pos_ < text_.size()) {
      if (text_[pos_] == '\n') ++pos_;
    } else {
      skipLf_ = true;
    }
  }
  if (pending_.empty()) {
    line = std::string_view(p, static_cast<size_t>(stop - p));
  } else {
    pending_.append(p, static_cast<size_t>(stop - p));
    line = pending_;
    pendingTaken_ = true;
  }
  return true;
}

bool LineSplitter::Finish(std::string_view& line) {
  if (pendingTaken_) {
    pending_.clear();
    pendingTaken_ = false;
  }
  if (pending_.empty()) return false;
  line = pending_;
  pendingTaken_ = true;
  return true;
}

}  // namespace ordwell
