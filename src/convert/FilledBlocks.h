// How far the fill of a converted course's blocks has come, in block order: the passes that
// follow densification on threads of their own read a block only once it is counted here.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace korvelin {

class FilledBlocks {
 public:
  // Blocks 0 .. Count - 1 are filled (Count never goes down). Wakes those waiting.
  void Set_Filled(std::size_t Count);
  // The fill failed: no more blocks come. Wakes those waiting; Wait_Beyond returns 0 from
  // now on.
  void Abandon();
  // Waits until more than Have blocks are filled and returns how many are; 0 once the fill
  // is abandoned (the caller stops reading blocks: what it found is not used).
  [[nodiscard]] std::size_t Wait_Beyond(std::size_t Have);

 private:
  std::atomic<std::size_t> filled_{0};
  std::atomic<bool> abandoned_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace korvelin
