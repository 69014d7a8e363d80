#pragma once
// A text file read front to back in blocks and handed out a line at a time, so that a
// recording of gigabytes is never held whole.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "platform/file_system.h"
#include "text/line_splitter.h"
#include "text/text_decoder.h"

namespace ordwell {

// Anything that hands out lines one at a time.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its end; false at the end. The view lasts until the next call.
  virtual bool NextLine(std::string_view& line) = 0;
};

// The lines of one source, then those of another.
class ChainedLines : public LineSource {
 public:
  ChainedLines(LineSource& first, LineSource& second) : first_(first), second_(second) {}
  bool NextLine(std::string_view& line) override {
    if (!firstDone_) {
      if (first_.NextLine(line)) return true;
      firstDone_ = true;
    }
    return second_.NextLine(line);
  }

 private:
  LineSource& first_;
  LineSource& second_;
  bool firstDone_ = false;
};

class TextReader : public LineSource {
 public:
  static constexpr size_t kBlockSize = size_t{1} << 20;

  // Opens the file; throws FileError. The text is decoded as ReadTextFile decodes it.
  TextReader(FileSystem& fs, const std::string& path, const Charset& ansi, size_t blockSize = kBlockSize);

  // Throws FileError when the file cannot be read (or became shorter meanwhile).
  bool NextLine(std::string_view& line) override;
  // The lines handed out so far.
  size_t LineCount() const { return lines_; }
  // Reads to the end of the text and tells whether the file went on after the NUL
  // that ended it with more than NULs and line ends (see TextGoesOnAfterNul).
  bool TextAfterNul();

 private:
  bool NextPiece();
  size_t Fill(size_t from, size_t to);
  bool RestIsPadding(std::string_view afterNul);

  std::unique_ptr<InputFile> file_;
  TextDecoder decoder_;
  LineSplitter splitter_;
  const size_t blockSize_;
  std::string raw_;
  size_t carryFrom_ = 0, carry_ = 0;  // bytes of raw_ that lead the next block
  bool started_ = false, eof_ = false, textEnded_ = false, finished_ = false;
  bool textAfterNul_ = false;
  size_t lines_ = 0;
};

}  // namespace ordwell
