// The order in which the courses of one korvelin-convert run are written onto a unit: each
// chooses its name there only once every course before it is done, so that courses
// converted at once on several threads take the names one after the other, in the order
// of the command line ("Ride(conv).fit", then "Ride(conv) 2.fit").
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace korvelin::cli {

class UnitTurns {
 public:
  // Count: the run's courses, numbered from 0.
  explicit UnitTurns(std::size_t Count) : done_(Count, false) {}

  // Blocks until every course before Index is done.
  void Wait_Turn(std::size_t Index);
  // Marks the course Index done, whether or not it was written (a course that failed to
  // load never waits); every course must be marked once, or those after it wait for ever.
  void Mark_Done(std::size_t Index);

 private:
  std::mutex guard_;
  std::condition_variable changed_;
  std::vector<bool> done_;
  std::size_t turn_ = 0;  // the first course not done
};

// Marks a course done on End or, at the latest, when it goes out of scope (also when the
// course's work throws); nothing for a run without a unit (Turns null).
class TurnEnd {
 public:
  TurnEnd(UnitTurns* Turns, std::size_t Index) noexcept : turns_(Turns), index_(Index) {}
  ~TurnEnd() { End(); }
  TurnEnd(const TurnEnd&) = delete;
  TurnEnd& operator=(const TurnEnd&) = delete;
  void End() {
    if (turns_ != nullptr) turns_->Mark_Done(index_);
    turns_ = nullptr;
  }

 private:
  UnitTurns* turns_;
  std::size_t index_;
};

}  // namespace korvelin::cli
