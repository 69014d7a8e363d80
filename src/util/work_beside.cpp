#include "util/work_beside.h"

#include <system_error>
#include <utility>

namespace ordwell {

WorkBeside::~WorkBeside() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WorkBeside::WaitForPiece(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WorkBeside::Hand(std::function<void()> work) {
  if (!inline_ && !thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      inline_ = true;
    }
  }
  if (inline_) {
    work();
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitForPiece(lock);
    piece_ = std::move(work);
    busy_ = true;
  }
  changed_.notify_all();
}

void WorkBeside::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  WaitForPiece(lock);
}

void WorkBeside::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stop_; });
    if (!busy_) return;
    std::function<void()> piece = std::move(piece_);
    lock.unlock();
    std::exception_ptr error;
    try {
      piece();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace ordwell
