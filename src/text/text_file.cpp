#include "text/text_file.h"

#include <cstring>

#include "text/line_splitter.h"

namespace ordwell {

TextLines::TextLines(std::string_view text) {
  text_.reserve(text.size());
  LineSplitter splitter;
  splitter.Feed(text);
  std::string_view line;
  while (splitter.Next(line)) Add(line);
  if (splitter.Finish(line)) Add(line);
}

TextLines ReadTextFile(FileSystem& fs, const std::string& path, const Charset& ansi) {
  TextReader reader(fs, path, ansi);
  TextLines lines;
  std::string_view line;
  while (reader.NextLine(line)) lines.Add(line);
  lines.textAfterNul_ = reader.TextAfterNul();
  return lines;
}

namespace {
constexpr size_t kBlock = 1 << 20;
}

TextFileWriter::TextFileWriter(FileSystem& fs, const std::string& path, const Charset& ansi)
    : owned_(fs.CreateFile(path)), out_(owned_.get()), ansi_(ansi) {
  Begin();
}

TextFileWriter::TextFileWriter(OutputFile& out, const Charset& ansi) : out_(&out), ansi_(ansi) { Begin(); }

void TextFileWriter::Begin() {
  buffer_.reserve(kBlock + 4096);
  if (ansi_.IsUtf8()) buffer_ += kUtf8Bom;
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::EndLine() {
  buffer_ += "\r\n";
  if (buffer_.size() >= kBlock) Flush();
}

void TextFileWriter::Flush() {
  if (buffer_.empty()) return;
  if (ansi_.IsUtf8() || IsAscii(buffer_)) {
    out_->Write(buffer_);
  } else {
    encoded_ = EncodeText(buffer_, ansi_);
    out_->Write(encoded_);
  }
  buffer_.clear();
}

void TextFileWriter::Finish() {
  Flush();
  out_->Close();
}

void WriteTextFile(FileSystem& fs, const std::string& path, const std::vector<std::string>& lines,
                   const Charset& ansi) {
  TextFileWriter writer(fs, path, ansi);
  for (const auto& line : lines) writer.Line(line);
  writer.Finish();
}

}  // namespace ordwell
