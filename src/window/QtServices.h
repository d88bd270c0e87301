// The core's services done with Qt: the two progress bars of the main window and the
// processing of pending window events during long work. Event processing is rationed: the
// core asks once per line, this class reads the clock on every 64th call only, processes
// events at most once per interval (25 ms) and pushes the progress values, cached in
// between, to the bars only then.
#pragma once

#include <chrono>

#include "course/Services.h"

class QProgressBar;

namespace korvelin {

class QtServices final : public Services {
 public:
  using Clock = std::chrono::steady_clock::time_point (*)();

  // Segment and Course: the bars ProgressBar1 and ProgressBar2 (not owned, must outlive
  // this object; either may be null). Interval: least time between two event rounds.
  // Now: the clock to read (tests put in one of their own).
  QtServices(QProgressBar* Segment, QProgressBar* Course,
             std::chrono::steady_clock::duration Interval = std::chrono::milliseconds(25),
             Clock Now = &std::chrono::steady_clock::now);

  // Sets the bars to drive (when they are made after this object).
  void Attach_Bars(QProgressBar* Segment, QProgressBar* Course) noexcept;
  // Least time between two event rounds from now on (tests use 0, so that even short work
  // lets the window in).
  void Set_Interval(std::chrono::steady_clock::duration Interval) noexcept { interval_ = Interval; }

  void Process_PendingEvents() override;
  void Set_ProgressMaximum(ProgressBar Bar, long long Maximum) override;
  void Set_ProgressValue(ProgressBar Bar, long long Value) override;

  // Pushes the cached values to the bars now (at the end of an operation).
  void Show_Progress();
  // Starts a new interval now, so the first event round of an operation comes one
  // interval after its start.
  void Restart_Interval();
  // How many event rounds really ran since construction.
  long long EventRounds() const noexcept { return rounds_; }
  // Time spent in those rounds (showing progress and processing events).
  std::chrono::steady_clock::duration EventTime() const noexcept { return spent_; }

 private:
  struct Bar {
    QProgressBar* Widget = nullptr;
    long long Maximum = 0;
    long long Value = 0;
    bool Changed = false;
  };
  Bar& Bar_Of(ProgressBar Which) noexcept;

  Bar bars_[2];
  std::chrono::steady_clock::duration interval_;
  Clock now_;
  std::chrono::steady_clock::time_point last_;
  long long rounds_ = 0;
  int countdown_ = 0;  // calls left before the clock is read again
  std::chrono::steady_clock::duration spent_{};
};

}  // namespace korvelin
