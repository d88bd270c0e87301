// The Qt services: event rounds rationed to one per interval, progress values cached and
// shown only at a round, large and empty ranges.
#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

#include "window/QtServices.h"

namespace korvelin {
namespace {

using namespace std::chrono;

// A clock the test moves by hand, so that the rationing is checked without timing.
steady_clock::time_point FakeNow;
steady_clock::time_point Fake_Clock() { return FakeNow; }

TEST(QtServices, ProcessesEventsAtMostOncePerInterval) {
  FakeNow = steady_clock::time_point{};
  QtServices Services(nullptr, nullptr, milliseconds(25), &Fake_Clock);
  int Fired = 0;
  QTimer Tick;
  QObject::connect(&Tick, &QTimer::timeout, [&] { ++Fired; });
  Tick.start(0);
  Services.Restart_Interval();
  // 200 ms of work asking for events 640 times a millisecond.
  long long Calls = 0;
  for (int ms = 1; ms <= 200; ++ms) {
    FakeNow += milliseconds(1);
    for (int k = 0; k < 640; ++k, ++Calls) Services.Process_PendingEvents();
  }
  Tick.stop();
  // One round every 25 ms, never one per call.
  EXPECT_EQ(Services.EventRounds(), 8);
  EXPECT_EQ(Calls, 128000);
  EXPECT_GE(Fired, 1);  // posted work ran in the rounds
}

TEST(QtServices, ShowsProgressOnlyAtARound) {
  QProgressBar Segment, Course;
  QtServices Services(&Segment, &Course, hours(1));
  Segment.setRange(0, 1);
  Segment.setValue(0);
  Services.Set_ProgressMaximum(ProgressBar::Segment, 200);
  Services.Set_ProgressValue(ProgressBar::Segment, 50);
  Services.Process_PendingEvents();  // within the interval: nothing shown
  EXPECT_EQ(Segment.maximum(), 1);
  EXPECT_EQ(Segment.value(), 0);
  Services.Show_Progress();
  EXPECT_EQ(Segment.maximum(), 200);
  EXPECT_EQ(Segment.value(), 50);

  QtServices Soon(&Segment, &Course, milliseconds(0));
  Soon.Set_ProgressMaximum(ProgressBar::Course, 10);
  Soon.Set_ProgressValue(ProgressBar::Course, 7);
  Soon.Process_PendingEvents();
  EXPECT_EQ(Course.maximum(), 10);
  EXPECT_EQ(Course.value(), 7);
  EXPECT_EQ(Segment.value(), 50);  // the other bar is left alone
}

TEST(QtServices, KeepsRangesAndValuesShowable) {
  QProgressBar Bar;
  QtServices Services(nullptr, &Bar, hours(1));
  struct Case {
    long long Maximum, Value;
    int ShownMaximum, ShownValue;
  };
  const Case Cases[] = {
      {0, 0, 1, 0},          // never the busy indicator
      {-5, 3, 1, 0},         // negative maximum taken as 0
      {100, 150, 100, 100},  // clamped into the range
      {100, -1, 100, 0},    {10'000'000'000LL, 5'000'000'000LL, 2'000'000'000, 1'000'000'000},  // scaled into int
  };
  for (const Case& C : Cases) {
    Services.Set_ProgressMaximum(ProgressBar::Course, C.Maximum);
    Services.Set_ProgressValue(ProgressBar::Course, C.Value);
    Services.Show_Progress();
    EXPECT_EQ(Bar.minimum(), 0) << C.Maximum;
    EXPECT_EQ(Bar.maximum(), C.ShownMaximum) << C.Maximum;
    EXPECT_EQ(Bar.value(), C.ShownValue) << C.Maximum;
  }
}

}  // namespace
}  // namespace korvelin
