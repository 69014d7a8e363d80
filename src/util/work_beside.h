#pragma once
// One thread beside the caller that does one piece of work at a time, so that the
// caller prepares the next piece meanwhile: parsing the next block of rows while the
// last one is formatted or written. Where no thread can be had, each piece is done
// at once by the caller.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace ordwell {

class WorkBeside {
 public:
  WorkBeside() = default;
  // Waits for the piece in hand; its error is dropped (the caller is leaving anyway).
  ~WorkBeside();
  WorkBeside(const WorkBeside&) = delete;
  WorkBeside& operator=(const WorkBeside&) = delete;

  // Waits until the piece handed before is done, then hands `work` over. What the
  // earlier piece threw is thrown here instead, and `work` is not started.
  void Hand(std::function<void()> work);
  // Waits until the piece in hand is done; throws what it threw.
  void Wait();

 private:
  void Run();
  void WaitForPiece(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> piece_;
  bool busy_ = false, stop_ = false, inline_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace ordwell
