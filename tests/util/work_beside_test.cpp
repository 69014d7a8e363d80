// Work handed to the thread beside: one piece at a time, in order, off the caller's
// thread; a piece's error comes back at the next hand-over or wait.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "util/work_beside.h"

namespace ordwell {
namespace {

TEST(WorkBeside, PiecesRunInOrderBesideTheCaller) {
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  WorkBeside beside;
  for (int i = 0; i < 100; ++i)
    beside.Hand([&, i] {
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  beside.Wait();
  std::vector<int> want(100);
  for (int i = 0; i < 100; ++i) want[static_cast<size_t>(i)] = i;
  EXPECT_EQ(order, want);
  for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(WorkBeside, ErrorOfAPieceComesBackOnce) {
  struct Case {
    const char* name;
    bool handAgain;  // the error meets the next hand-over, else the wait
  };
  for (const Case& c : {Case{"next hand-over", true}, Case{"wait", false}}) {
    SCOPED_TRACE(c.name);
    WorkBeside beside;
    bool laterRan = false;
    beside.Hand([] { throw std::runtime_error("disk full"); });
    try {
      if (c.handAgain) beside.Hand([&] { laterRan = true; });
      else beside.Wait();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "disk full");
    }
    EXPECT_FALSE(laterRan) << "a piece after the failed one ran";
    EXPECT_NO_THROW(beside.Wait());
    beside.Hand([&] { laterRan = true; });
    beside.Wait();
    EXPECT_TRUE(laterRan);
  }
}

TEST(WorkBeside, LeavingWaitsForThePieceInHand) {
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  bool finished = false;
  {
    WorkBeside beside;
    beside.Hand([&] {
      started.wait();
      finished = true;
    });
    go.set_value();
  }
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace ordwell
