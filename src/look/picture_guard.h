#pragma once
// What `ordwell look` checks before it writes a picture: a picture never replaces one
// of the files given to draw, nor a picture drawn earlier in the same run.
#include <stdexcept>
#include <string>
#include <vector>

namespace ordwell::look {

// A file not drawn because of where its picture would go; the message starts with
// "not drawn: ".
struct PictureRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PictureGuard {
 public:
  // Every input is kept but an earlier picture given along (`ordwell look *` in a folder
  // of files and their pictures), which is redrawn.
  explicit PictureGuard(const std::vector<std::string>& inputs);

  // Throws PictureRefused when `picture` is one of the inputs or a picture drawn before.
  void Check(const std::string& picture) const;
  // `pictures` of `file` were drawn.
  void Drawn(const std::string& file, const std::vector<std::string>& pictures);

 private:
  struct Drawing {
    std::string picture, file;
  };
  std::vector<std::string> inputs_;
  std::vector<Drawing> drawn_;
};

// Removes the hidden files that runs killed while writing left in `folder`.
void RemoveLeftoverPictures(const std::string& folder);

}  // namespace ordwell::look
