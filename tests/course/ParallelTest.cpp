#include "course/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korvelin {
namespace {

// Set_WorkerThreads for the life of a test.
struct WorkerThreads {
  explicit WorkerThreads(unsigned Count) { Set_WorkerThreads(Count); }
  ~WorkerThreads() { Set_WorkerThreads(0); }
};

TEST(Parallel, RunsEveryIndexOnce) {
  for (const unsigned threads : {1u, 2u, 4u, 8u}) {
    const WorkerThreads set(threads);
    std::vector<std::atomic<int>> runs(5000);
    Run_Parallel(runs.size(), [&](std::size_t K) { ++runs[K]; });
    for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << threads << " threads, index " << k;
  }
}

// A task that throws (out of memory, say) stops the batch and its exception reaches the
// caller, on the pool's threads as on the caller's own; the pool works on afterwards.
TEST(Parallel, AThrowingTaskStopsTheBatchAndTheCallerGetsItsException) {
  for (const unsigned threads : {1u, 2u, 4u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const WorkerThreads set(threads);
    for (const std::size_t thrower : {std::size_t{0}, std::size_t{17}, std::size_t{3999}}) {
      std::vector<std::atomic<int>> runs(4000);
      EXPECT_THROW(Run_Parallel(runs.size(),
                                [&](std::size_t K) {
                                  ++runs[K];
                                  if (K == thrower) throw std::bad_alloc();
                                }),
                   std::bad_alloc);
      std::size_t ran = 0;
      for (const std::atomic<int>& r : runs) {
        EXPECT_LE(r.load(), 1);
        ran += static_cast<std::size_t>(r.load());
      }
      EXPECT_EQ(runs[thrower].load(), 1);
      if (thrower == 0 && threads == 1) {
        EXPECT_EQ(ran, 1u) << "a loop stops at once";
      }
    }
    // Every task throwing: one of their exceptions comes through, with its own text.
    try {
      Run_Parallel(64, [](std::size_t K) { throw std::runtime_error("task " + std::to_string(K)); });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind("task ", 0), 0u) << error.what();
    }
    // The pool is whole after it.
    std::atomic<std::size_t> sum{0};
    Run_Parallel(1000, [&](std::size_t K) { sum += K; });
    EXPECT_EQ(sum.load(), 999u * 1000u / 2u);
  }
}

// A call given fewer threads than there are workers keeps to them, also once the pool has
// grown for a call that took them all, and with several such calls at once: work beside it
// keeps its own threads.
TEST(Parallel, ACallKeepsToTheThreadsItIsGiven) {
  const WorkerThreads set(8);
  Run_Parallel(64, [](std::size_t) { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
  for (const unsigned limit : {1u, 2u, 5u}) {
    SCOPED_TRACE(std::to_string(limit) + " threads");
    std::atomic<unsigned> running{0}, most{0};
    std::atomic<std::size_t> ran{0};
    const auto work = [&](std::size_t) {
      const unsigned now = ++running;
      for (unsigned seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      --running;
      ++ran;
    };
    std::thread beside([&] { Run_Parallel(100, work, limit); });
    Run_Parallel(100, work, limit);
    beside.join();
    EXPECT_EQ(ran.load(), 200u);
    EXPECT_LE(most.load(), 2 * limit);
  }
}

}  // namespace
}  // namespace korvelin
