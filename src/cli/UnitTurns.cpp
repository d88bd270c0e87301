/*
 * Lets threads proceed in index order by tracking the unbroken run of finished courses.
 */
#include "cli/UnitTurns.h"

namespace korvelin::cli {

void UnitTurns::Wait_Turn(std::size_t Index) {
  std::unique_lock<std::mutex> lock(guard_);
  changed_.wait(lock, [&] { return turn_ >= Index; });
}

void UnitTurns::Mark_Done(std::size_t Index) {
  {
    const std::lock_guard<std::mutex> lock(guard_);
    if (Index < done_.size()) done_[Index] = true;
    while (turn_ < done_.size() && done_[turn_]) ++turn_;
  }
  // Waiters want different indexes, so all must check again.
  changed_.notify_all();
}

}  // namespace korvelin::cli
