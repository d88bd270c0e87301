#include "window/QtServices.h"

#include <algorithm>
#include <climits>

#include <QCoreApplication>
#include <QProgressBar>

namespace korvelin {

QtServices::QtServices(QProgressBar* Segment, QProgressBar* Course, std::chrono::steady_clock::duration Interval,
                       Clock Now)
    : interval_(Interval), now_(Now), last_(Now()) {
  bars_[0].Widget = Segment;
  bars_[1].Widget = Course;
}

void QtServices::Attach_Bars(QProgressBar* Segment, QProgressBar* Course) noexcept {
  bars_[0].Widget = Segment;
  bars_[1].Widget = Course;
}

QtServices::Bar& QtServices::Bar_Of(ProgressBar Which) noexcept { return bars_[Which == ProgressBar::Segment ? 0 : 1]; }

void QtServices::Set_ProgressMaximum(ProgressBar Which, long long Maximum) {
  Bar& B = Bar_Of(Which);
  B.Maximum = std::max(0LL, Maximum);
  B.Changed = true;
}

void QtServices::Set_ProgressValue(ProgressBar Which, long long Value) {
  Bar& B = Bar_Of(Which);
  B.Value = Value;
  B.Changed = true;
}

void QtServices::Show_Progress() {
  for (Bar& B : bars_) {
    if (!B.Changed || B.Widget == nullptr) continue;
    B.Changed = false;
    // QProgressBar counts in int: larger ranges are shown scaled down.
    if (B.Maximum == 0) {  // an empty range would make the bar a busy indicator
      B.Widget->setRange(0, 1);
      B.Widget->setValue(0);
      continue;
    }
    const long long Scale = B.Maximum / INT_MAX + 1;
    const long long Value = std::clamp(B.Value, 0LL, B.Maximum);
    B.Widget->setRange(0, static_cast<int>(B.Maximum / Scale));
    B.Widget->setValue(static_cast<int>(Value / Scale));
  }
}

void QtServices::Restart_Interval() {
  last_ = now_();
  countdown_ = 0;
}

void QtServices::Process_PendingEvents() {
  // A call costs next to nothing; reading the clock on each would not.
  if (countdown_-- > 0) return;
  countdown_ = 63;
  const auto Start = now_();
  if (Start - last_ < interval_) return;
  Show_Progress();
  QCoreApplication::processEvents();
  ++rounds_;
  // Counted from the end of the round, so painting never takes more than its share.
  last_ = now_();
  spent_ += last_ - Start;
}

}  // namespace korvelin
