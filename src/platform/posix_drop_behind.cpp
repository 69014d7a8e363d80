#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <fcntl.h>

#include "platform/drop_behind.h"

namespace ordwell {
namespace {

// The start of the long part that is left to the system.
constexpr uint64_t kLeftCached = uint64_t{64} << 20;
// Pages go back in pieces of this size: few calls, and little held per file.
constexpr uint64_t kPiece = uint64_t{8} << 20;
// How far behind the program the advice is repeated for pages still being written.
constexpr uint64_t kTrail = uint64_t{64} << 20;

// A worker beside the program advises the system on each piece passed: the advice
// starts writing what is not yet on disk and gives back what is. It is repeated for
// the pieces within kTrail behind, which by then are mostly on disk. A slow disk
// only leaves pages cached, and holds up the worker, never the program.
class PosixDropBehind : public DropBehind {
 public:
  PosixDropBehind(int descriptor, uint64_t from) : fd_(descriptor), sent_(from), done_(from) {}
  ~PosixDropBehind() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
  }

  void Passed(uint64_t offset) override {
    if (offset < sent_ + kPiece || failed_) return;
    sent_ = offset;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      wanted_ = offset;
    }
    if (!worker_.joinable()) {
      try {
        worker_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        failed_ = true;  // no thread to spare: the pages stay cached
        return;
      }
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    const uint64_t from = done_;
    for (bool last = false; !last;) {
      uint64_t target;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || wanted_ > done_; });
        // What was passed before the end still gets its advice, once.
        last = stop_;
        target = std::max(wanted_, done_);
      }
      Advise(done_, target);
      Advise(done_ > from + kTrail ? done_ - kTrail : from, done_);
      done_ = target;
    }
  }

  void Advise(uint64_t from, uint64_t to) const {
    if (to > from)
      ::posix_fadvise(fd_, static_cast<off_t>(from), static_cast<off_t>(to - from), POSIX_FADV_DONTNEED);
  }

  const int fd_;
  uint64_t sent_;     // the program's side
  bool failed_ = false;
  uint64_t done_;     // the worker's side
  std::mutex mutex_;  // guards wanted_ and stop_
  std::condition_variable wake_;
  uint64_t wanted_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<DropBehind> StartDropBehind(int descriptor, uint64_t from) {
  return std::make_unique<PosixDropBehind>(descriptor, from + kLeftCached);
}

}  // namespace ordwell
