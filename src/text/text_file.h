#pragma once
// Small text files read whole as lines; text files written in large blocks with CR LF.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/encoding.h"
#include "platform/file_system.h"
#include "text/text_reader.h"

namespace ordwell {

// The lines of one decoded text, kept in one buffer: for the small files that are
// read whole (positions, the members of the set). Recordings go through TextReader.
class TextLines {
 public:
  TextLines() = default;
  // Splits at CR LF, lone CR and lone LF; a line end after the last line adds no line.
  explicit TextLines(std::string_view text);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(start, ends_[i] - start);
  }
  void Add(std::string_view line) {
    text_ += line;
    ends_.push_back(text_.size());
  }
  // The file went on after the NUL that ended its text (see TextGoesOnAfterNul).
  bool textAfterNul() const { return textAfterNul_; }

 private:
  friend TextLines ReadTextFile(FileSystem& fs, const std::string& path, const Charset& ansi);
  std::string text_;          // the lines one after the other, without their ends
  std::vector<size_t> ends_;  // where each line ends in text_
  bool textAfterNul_ = false;
};

// Reads and decodes a whole text file (byte-order mark, else `ansi`); throws FileError.
TextLines ReadTextFile(FileSystem& fs, const std::string& path, const Charset& ansi);

// A line source over lines held whole, from line `first` on.
class TextLinesSource : public LineSource {
 public:
  explicit TextLinesSource(const TextLines& lines, size_t first = 0) : lines_(lines), next_(first) {}
  bool NextLine(std::string_view& line) override {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }

 private:
  const TextLines& lines_;
  size_t next_;
};

// Builds one file in large blocks and writes it in a few calls: every line ends in
// CR LF, the text is encoded in `ansi` and led by EF BB BF when `ansi` is UTF-8.
class TextFileWriter {
 public:
  TextFileWriter(FileSystem& fs, const std::string& path, const Charset& ansi);
  // Into a file the caller opened and keeps (a staged file, to be committed after Finish).
  TextFileWriter(OutputFile& out, const Charset& ansi);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // The open line, to append to directly (numbers are formatted into it in place).
  std::string& buffer() { return buffer_; }
  void Append(std::string_view text) { buffer_ += text; }
  void EndLine();
  void Line(std::string_view text) {
    buffer_ += text;
    EndLine();
  }
  void Finish();  // writes what is left and closes; throws FileError

 private:
  void Begin();
  void Flush();
  std::unique_ptr<OutputFile> owned_;
  OutputFile* out_;
  const Charset ansi_;  // a copy: callers may pass a temporary
  std::string buffer_;
  std::string encoded_;
};

void WriteTextFile(FileSystem& fs, const std::string& path, const std::vector<std::string>& lines,
                   const Charset& ansi);

}  // namespace ordwell
