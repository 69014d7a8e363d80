#pragma once
// The hidden name under which a file is written whole before a rename puts it in
// place: nobody can plant a link under it in advance, a signal or an error removes
// what was written under it, and the rename replaces whatever stands under the
// target's name (a planted link included) instead of writing through it.
#include <string>

namespace ordwell {

class StagedName {
 public:
  // A fresh hidden name beside `target`, removed by a signal from now on.
  explicit StagedName(std::string target);
  // Removes the hidden file unless it was committed.
  ~StagedName();
  StagedName(const StagedName&) = delete;
  StagedName& operator=(const StagedName&) = delete;

  const std::string& Hidden() const { return hidden_; }
  const std::string& Target() const { return target_; }

  // Another fresh name, when an exclusive create found the last one taken: the file
  // under it is someone else's and stays.
  void Renew();
  // Renames the hidden file onto the target; throws FileError naming the target.
  void Commit();

 private:
  std::string target_;
  std::string hidden_;
};

}  // namespace ordwell
