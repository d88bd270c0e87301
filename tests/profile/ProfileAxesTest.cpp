/*
 * Checks the axes of the profile: the scales that Make_AxisScale and Make_EndingAxisScale choose
 * and the labels that Format_Tick writes. Fixed cases pin the expected ends and steps, while
 * Expect_Sound holds a rounded scale to general rules, so that random ranges can be judged without
 * expected values. It leans on Is_125Step and Smaller_Step, which split a step into a mantissa and
 * a power of ten. An ending axis stops at the length itself, so its test checks the rules that
 * still apply on its own.
 */
#include "profile/ProfileAxes.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace korvelin {
namespace {

bool Is_125Step(double Step) {
  // The 1e-9 keeps a logarithm that comes out just under a whole number from falling into the
  // decade below. For 0.05 the logarithm is about -1.3, the exponent -2 and the mantissa 5. Step
  // must be above 0.
  const double exponent = std::floor(std::log10(Step) + 1e-9);
  const double mantissa = Step / std::pow(10.0, exponent);
  for (double m : {1.0, 2.0, 5.0})
    if (std::abs(mantissa - m) < 1e-9) return true;
  return false;
}

// The smaller 1-2-5 step below Step.
double Smaller_Step(double Step) {
  const double exponent = std::floor(std::log10(Step) + 1e-9);
  // Rounding removes the error of the division, so the mantissa can be compared with == below.
  const double mantissa = std::round(Step / std::pow(10.0, exponent));
  const double p = std::pow(10.0, exponent);
  // 10 gives 5, 20 gives 10 and 50 gives 20; a mantissa other than 1 or 2 is taken as 5.
  return mantissa == 1 ? 0.5 * p : mantissa == 2 ? p : 2 * p;
}

void Expect_Sound(const AxisScale& Scale, double Low, double High, int MaxIntervals) {
  EXPECT_TRUE(Is_125Step(Scale.Step)) << Scale.Step;
  // Stops here on fewer than two ticks, since front() and back() need a tick to read. Only this
  // function is left; the calling test goes on.
  ASSERT_GE(Scale.Ticks.size(), 2u);
  EXPECT_EQ(Scale.Ticks.front(), Scale.Minimum);
  EXPECT_EQ(Scale.Ticks.back(), Scale.Maximum);
  EXPECT_LE(Scale.Minimum, Low);
  EXPECT_GE(Scale.Maximum, High);
  EXPECT_LE(static_cast<int>(Scale.Ticks.size()) - 1, MaxIntervals);
  for (std::size_t k = 0; k < Scale.Ticks.size(); ++k) {
    const double multiple = Scale.Ticks[k] / Scale.Step;
    EXPECT_NEAR(multiple, std::round(multiple), 1e-6);
    if (k > 0) {
      EXPECT_NEAR(Scale.Ticks[k] - Scale.Ticks[k - 1], Scale.Step, Scale.Step * 1e-9);
    }
  }
  // The step is the smallest that fits: a smaller one needs more intervals.
  const double smaller = Smaller_Step(Scale.Step);
  // Counts the intervals the smaller step would need, with both ends rounded outwards. The 1e-9
  // keeps an end that lies on a multiple from adding an interval. For 0..47.3 at step 5 the
  // smaller step is 2, which needs 24 intervals where 10 are allowed.
  const double intervals = std::ceil(High / smaller - 1e-9) - std::floor(Low / smaller + 1e-9);
  EXPECT_GT(intervals, MaxIntervals) << "step " << Scale.Step << " could be " << smaller;
}

TEST(ProfileAxes, RangesAndTicks) {
  struct Case {
    double Low, High;
    int MaxIntervals;
    double Minimum, Maximum, Step;
  };
  // In -12..37 a step of 10 would run from -20 to 40 in six intervals, one too many for 5, so 20
  // is expected.
  const Case cases[] = {
      {0, 47.3, 10, 0, 50, 5},
      {0, 56.818, 12, 0, 60, 5},
      {312, 587, 8, 300, 600, 50},
      {0, 0.46, 10, 0, 0.5, 0.05},
      {-12, 37, 5, -20, 40, 20},
      {0, 1, 10, 0, 1, 0.1},
      {1203.4, 1204.1, 6, 1203.4, 1204.2, 0.2},
      {0, 120, 1, 0, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High << " in " << c.MaxIntervals);
    const AxisScale scale = Make_AxisScale(c.Low, c.High, c.MaxIntervals, 0.1);
    EXPECT_NEAR(scale.Minimum, c.Minimum, 1e-9);
    EXPECT_NEAR(scale.Maximum, c.Maximum, 1e-9);
    EXPECT_NEAR(scale.Step, c.Step, 1e-12);
    Expect_Sound(scale, c.Low, c.High, c.MaxIntervals);
  }
}

TEST(ProfileAxes, NarrowReversedAndBrokenRanges) {
  // A flat course: widened to 10 m around its altitude.
  AxisScale flat = Make_AxisScale(500, 500, 5, 10);
  EXPECT_EQ(flat.Minimum, 495);
  EXPECT_EQ(flat.Maximum, 505);
  Expect_Sound(flat, 495, 505, 5);
  // The ends are put in order first: the result is that of 312..587 in 8 intervals.
  AxisScale reversed = Make_AxisScale(587, 312, 8, 10);
  EXPECT_EQ(reversed.Minimum, 300);
  EXPECT_EQ(reversed.Maximum, 600);
  // A range with NaN falls back to 0 up to the least span, the last argument.
  AxisScale broken = Make_AxisScale(std::nan(""), 3, 4, 10);
  EXPECT_EQ(broken.Minimum, 0);
  EXPECT_EQ(broken.Maximum, 10);
  // Ticks are multiples of the step, so a range with 0 inside needs at least two intervals even
  // where one is asked for.
  AxisScale across = Make_AxisScale(-70, 390, 1, 10);
  EXPECT_EQ(across.Minimum, -500);
  EXPECT_EQ(across.Maximum, 500);
  // No intervals at all counts as one.
  AxisScale none = Make_AxisScale(0, 100, 0, 10);
  EXPECT_EQ(none.Ticks.size(), 2u);
  EXPECT_EQ(none.Step, 100);
}

TEST(ProfileAxes, RandomRangesAreAlwaysSound) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> start(-500, 3000);
  std::uniform_real_distribution<double> exponent(-1, 4);
  std::uniform_int_distribution<int> intervals(1, 20);
  for (int k = 0; k < 2000; ++k) {
    const double low = start(random);
    // Spans run from 0.1 to 10000, spread evenly over the decades, and stay above the least span
    // of 0.01, so no range is widened.
    const double high = low + std::pow(10.0, exponent(random));
    const int max = intervals(random);
    SCOPED_TRACE(testing::Message() << low << ".." << high << " in " << max);
    Expect_Sound(Make_AxisScale(low, high, max, 0.01), low, high, low < 0 && high > 0 ? std::max(max, 2) : max);
  }
}

TEST(ProfileAxes, AnEndingAxisEndsAtTheCoursesLength) {
  struct Case {
    double Length;  // km
    int MaxIntervals;
    double Step, LastTick;
  };
  // Only whole steps count against the limit: 12.34 in 6 intervals keeps step 2, with ticks up to
  // 12 and a rest of 0.34 after them.
  const Case cases[] = {
      {139.0, 10, 20, 120},  // not 150 km
      {139.0, 14, 10, 130}, {47.3, 10, 5, 45}, {100.0, 10, 10, 100}, {0.46, 10, 0.05, 0.45},
      {12.34, 6, 2, 12},    {1.0, 1, 1, 1},    {0.95, 4, 0.2, 0.8},  {2000.5, 8, 500, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Length << " km in " << c.MaxIntervals);
    const AxisScale scale = Make_EndingAxisScale(0, c.Length, c.MaxIntervals, 0.1);
    EXPECT_EQ(scale.Minimum, 0);
    // Compared exactly, because the end is the length as given, not a rounded multiple of the
    // step.
    EXPECT_EQ(scale.Maximum, c.Length);
    EXPECT_TRUE(Is_125Step(scale.Step)) << scale.Step;
    EXPECT_NEAR(scale.Step, c.Step, 1e-12);
    ASSERT_FALSE(scale.Ticks.empty());
    EXPECT_EQ(scale.Ticks.front(), 0);
    EXPECT_NEAR(scale.Ticks.back(), c.LastTick, 1e-9);
    EXPECT_LE(scale.Ticks.back(), c.Length + 1e-9);
    EXPECT_LE(static_cast<int>(scale.Ticks.size()) - 1, c.MaxIntervals);
    for (std::size_t k = 1; k < scale.Ticks.size(); ++k)
      EXPECT_NEAR(scale.Ticks[k] - scale.Ticks[k - 1], scale.Step, 1e-9);
  }
  // A start after 0, reversed ends, a span too short, and no numbers.
  const AxisScale later = Make_EndingAxisScale(3.2, 18.7, 5, 0.1);
  EXPECT_EQ(later.Minimum, 0);
  EXPECT_EQ(later.Maximum, 18.7);
  EXPECT_EQ(Make_EndingAxisScale(18.7, 3.2, 5, 0.1).Maximum, 18.7);
  // 0.02 is shorter than the least span of 0.1, so the axis ends at 0.1, with a tick there.
  const AxisScale tiny = Make_EndingAxisScale(0, 0.02, 10, 0.1);
  EXPECT_EQ(tiny.Maximum, 0.1);
  EXPECT_EQ(tiny.Ticks.back(), 0.1);
  const AxisScale none = Make_EndingAxisScale(NAN, 5, 10, 0.1);
  EXPECT_EQ(none.Minimum, 0);
  EXPECT_EQ(none.Maximum, 0.1);
}

TEST(ProfileAxes, TickLabels) {
  struct Case {
    double Value, Step;
    const char* Text;
  };
  // The step sets the decimals: 0.05 gives two, 0.5 gives one, 5 gives none. A value that rounds
  // to 0 loses its minus sign.
  const Case cases[] = {{5, 5, "5"},       {1000, 200, "1000"}, {0.15, 0.05, "0.15"},
                        {2.5, 0.5, "2.5"}, {0.3, 0.1, "0.3"},   {-0.0, 0.1, "0.0"},
                        {-20, 10, "-20"},  {-1e-13, 1, "0"},    {1203.6, 0.2, "1203.6"}};
  for (const Case& c : cases) EXPECT_EQ(Format_Tick(c.Value, c.Step), c.Text) << c.Value;
}

}  // namespace
}  // namespace korvelin
