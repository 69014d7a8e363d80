#include "text/text_reader.h"

#include <algorithm>
#include <cstring>

namespace ordwell {

TextReader::TextReader(FileSystem& fs, const std::string& path, const Charset& ansi, size_t blockSize)
    : file_(fs.OpenRead(path)), decoder_(ansi), blockSize_(std::max<size_t>(blockSize, 4)) {}

namespace {
// Room for the bytes of a character cut by a block's end (iconv may hold a few).
constexpr size_t kCarryRoom = 16;
}  // namespace

size_t TextReader::Fill(size_t from, size_t to) {
  // Up to a whole block: the first one must hold the byte-order mark.
  size_t n = from;
  while (n < to && !eof_) {
    const size_t got = file_->Read(raw_.data() + n, to - n);
    if (got == 0) eof_ = true;
    n += got;
  }
  return n;
}

bool TextReader::NextPiece() {
  if (textEnded_) return false;
  // The bytes that the last piece left begin this one; the text of that piece has
  // been taken by now.
  if (raw_.size() < carry_ + blockSize_) raw_.resize(carry_ + blockSize_ + kCarryRoom);
  std::memmove(raw_.data(), raw_.data() + carryFrom_, carry_);
  std::string_view bytes(raw_.data(), Fill(carry_, carry_ + blockSize_));
  size_t offset = 0;
  if (!started_) {
    started_ = true;
    offset = decoder_.Start(bytes);
    bytes.remove_prefix(offset);
  }
  bool last = eof_;
  const size_t nul = decoder_.FindNul(bytes);
  if (nul != std::string_view::npos) {
    textAfterNul_ = !RestIsPadding(bytes.substr(nul));
    bytes = bytes.substr(0, nul);
    last = true;
  }
  std::string_view text;
  const size_t used = decoder_.Decode(bytes, last, text);
  carryFrom_ = offset + used;
  carry_ = bytes.size() - used;
  textEnded_ = last;
  splitter_.Feed(text);
  return true;
}

bool TextReader::RestIsPadding(std::string_view afterNul) {
  if (!decoder_.OnlyPadding(afterNul)) return false;
  // The text before the NUL is still to be decoded from raw_: read on elsewhere.
  const size_t unit = decoder_.UnitSize();
  std::string block(blockSize_ + unit, '\0');
  size_t kept = afterNul.size() % unit;  // a unit the next read finishes
  std::memcpy(block.data(), afterNul.data() + afterNul.size() - kept, kept);
  while (!eof_) {
    size_t n = kept;
    const size_t got = file_->Read(block.data() + n, block.size() - n);
    if (got == 0) eof_ = true;
    n += got;
    const size_t whole = n - n % unit;
    if (!decoder_.OnlyPadding(std::string_view(block.data(), whole))) return false;
    kept = n - whole;
    std::memmove(block.data(), block.data() + whole, kept);
  }
  return true;
}

bool TextReader::NextLine(std::string_view& line) {
  if (finished_) return false;
  while (!splitter_.Next(line)) {
    if (!NextPiece()) {
      finished_ = !splitter_.Finish(line);
      if (finished_) return false;
      ++lines_;
      return true;
    }
  }
  ++lines_;
  return true;
}

bool TextReader::TextAfterNul() {
  std::string_view line;
  while (NextLine(line)) {
  }
  return textAfterNul_;
}

}  // namespace ordwell
