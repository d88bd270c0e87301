// What the core asks of whoever runs it: a chance to process pending window events during
// long work, and the two progress bars. The window implements it with Qt, the command line
// with a terminal progress bar, tests with NullServices or a recorder.
#pragma once

namespace korvelin {

enum class ProgressBar {
  Segment,  // ProgressBar1: progress within the current densified segment
  Course,   // ProgressBar2: progress through the course
};

class Services {
 public:
  virtual ~Services() = default;

  // Called once per line or inserted point during long loops. Implementations decide how
  // often they really process events (the window does so about every 25 ms); the call must
  // be cheap. It must not change the course state the caller is working on.
  virtual void Process_PendingEvents() = 0;

  // The bar's range becomes 0..Maximum (Maximum >= 0; a negative value is taken as 0).
  virtual void Set_ProgressMaximum(ProgressBar Bar, long long Maximum) = 0;

  // The bar shows Value within its range (values outside it are clamped by the implementation).
  virtual void Set_ProgressValue(ProgressBar Bar, long long Value) = 0;
};

// Does nothing: for tests and batch work without any display.
class NullServices final : public Services {
 public:
  void Process_PendingEvents() override {}
  void Set_ProgressMaximum(ProgressBar, long long) override {}
  void Set_ProgressValue(ProgressBar, long long) override {}
};

}  // namespace korvelin
