#pragma once
// Splits text handed over in pieces into lines: at CR LF, lone CR and lone LF, with a
// line end after the last line adding no line. A line end or a line cut by a piece's
// end comes out whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace ordwell {

class LineSplitter {
 public:
  // The next piece of text; the lines of the previous one must all have been taken.
  void Feed(std::string_view text);
  // The next line ended within the pieces so far; false when the piece is used up.
  // The view lasts until the next call.
  bool Next(std::string_view& line);
  // At the end of the text: the last line when it had no line end.
  bool Finish(std::string_view& line);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t lf_ = 0;               // the next LF at or after pos_ (text_.size(): none)
  bool lfKnown_ = false;
  bool skipLf_ = false;         // the last piece ended in CR: an LF first belongs to it
  std::string pending_;         // the start of a line that the next piece goes on with
  bool pendingTaken_ = false;   // pending_ was handed out whole: clear it on the next call
};

}  // namespace ordwell
