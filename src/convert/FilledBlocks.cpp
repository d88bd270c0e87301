/*
 * Hands a growing block count to waiting threads: both values are atomics, so a first look needs
 * no lock, but they change only under the mutex, so that a waiter between its test and its sleep
 * cannot miss the wake.
 */
#include "convert/FilledBlocks.h"

namespace korvelin {

void FilledBlocks::Set_Filled(std::size_t Count) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // An equal or lower count is dropped here and wakes nobody.
    if (Count <= filled_.load(std::memory_order_relaxed)) return;
    filled_.store(Count, std::memory_order_release);
  }
  changed_.notify_all();
}

void FilledBlocks::Abandon() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    abandoned_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

std::size_t FilledBlocks::Wait_Beyond(std::size_t Have) {
  // Most calls find the fill ahead already and take no lock.
  if (abandoned_.load(std::memory_order_acquire)) return 0;
  const std::size_t filled = filled_.load(std::memory_order_acquire);
  if (filled > Have) return filled;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] {
    return abandoned_.load(std::memory_order_relaxed) || filled_.load(std::memory_order_relaxed) > Have;
  });
  return abandoned_.load(std::memory_order_relaxed) ? 0 : filled_.load(std::memory_order_relaxed);
}

}  // namespace korvelin
