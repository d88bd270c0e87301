#include "profile/ProfileAxes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace korvelin {
namespace {

// 10^Decade as the one rounding of its exact value (exact up to 10^22), not the C library's
// pow, whose last bit may differ between platforms.
double Power_OfTen(int Decade) {
  double power = 1;
  for (int k = 0; k < (Decade < 0 ? -Decade : Decade) && k < 400; ++k) power *= 10;
  return Decade < 0 ? 1 / power : power;
}

// Steps 1, 2, 5, 10, 20, ... times 10^Exponent for Index 0, 1, 2, ...
double Step_At(int Exponent, int Index) {
  static constexpr double Mantissa[] = {1, 2, 5};
  const int decade = Exponent + (Index >= 0 ? Index / 3 : (Index - 2) / 3);
  const int k = ((Index % 3) + 3) % 3;
  return Mantissa[k] * Power_OfTen(decade);
}

// Tick index at or below / at or above Value for Step, forgiving rounding noise.
long long Floor_Index(double Value, double Step) { return std::llround(std::floor(Value / Step + 1e-9)); }
long long Ceil_Index(double Value, double Step) { return std::llround(std::ceil(Value / Step - 1e-9)); }

// The input both makers take alike: MinimumSpan not above 0 (or not finite) taken as 1,
// MaxIntervals below 1 as 1, a non-finite end as the range 0 .. MinimumSpan, Low > High in
// the other order.
void Take_Range(double& Low, double& High, int& MaxIntervals, double& MinimumSpan) {
  if (!(MinimumSpan > 0) || !std::isfinite(MinimumSpan)) MinimumSpan = 1;
  if (MaxIntervals < 1) MaxIntervals = 1;
  if (!std::isfinite(Low) || !std::isfinite(High)) {
    Low = 0;
    High = MinimumSpan;
  }
  if (Low > High) std::swap(Low, High);
}

// A 1-2-5 step and the indices of its first and last tick.
struct StepFit {
  double Step;
  long long First;
  long long Last;
};

// The smallest 1-2-5 step, searched from one decade below the span divided by the allowed
// intervals upwards, whose ticks from the one at or below Low to the one at or above High
// (LastAboveHigh) or at or below it leave at most MaxIntervals intervals.
StepFit Fit_Step(double Low, double High, int MaxIntervals, bool LastAboveHigh) {
  const int exponent = static_cast<int>(std::floor(std::log10((High - Low) / MaxIntervals))) - 1;
  for (int index = 0;; ++index) {
    const double step = Step_At(exponent, index);
    const long long first = Floor_Index(Low, step);
    const long long last = LastAboveHigh ? Ceil_Index(High, step) : Floor_Index(High, step);
    if (last - first <= MaxIntervals) return {step, first, last};
  }
}

// Fit's step with its ticks First .. Last, each the index times the step.
AxisScale Scale_Ticks(const StepFit& Fit) {
  AxisScale scale;
  scale.Step = Fit.Step;
  for (long long k = Fit.First; k <= Fit.Last; ++k) scale.Ticks.push_back(static_cast<double>(k) * Fit.Step);
  return scale;
}

}  // namespace

AxisScale Make_AxisScale(double Low, double High, int MaxIntervals, double MinimumSpan) {
  Take_Range(Low, High, MaxIntervals, MinimumSpan);
  if (High - Low < MinimumSpan) {
    const double middle = Low / 2 + High / 2;
    Low = middle - MinimumSpan / 2;
    High = middle + MinimumSpan / 2;
  }
  // A range on both sides of 0 has 0 as a tick, so it needs two intervals at least.
  if (Low < 0 && High > 0) MaxIntervals = std::max(MaxIntervals, 2);
  const StepFit fit = Fit_Step(Low, High, MaxIntervals, true);
  AxisScale scale = Scale_Ticks(fit);
  if (scale.Ticks.size() == 1) scale.Ticks.push_back(static_cast<double>(fit.Last + 1) * fit.Step);
  scale.Minimum = scale.Ticks.front();
  scale.Maximum = scale.Ticks.back();
  return scale;
}

AxisScale Make_EndingAxisScale(double Low, double High, int MaxIntervals, double MinimumSpan) {
  Take_Range(Low, High, MaxIntervals, MinimumSpan);
  if (High - Low < MinimumSpan) High = Low + MinimumSpan;
  // The axis goes on past the last tick to High.
  AxisScale scale = Scale_Ticks(Fit_Step(Low, High, MaxIntervals, false));
  // A last tick at the end itself but for rounding is the end.
  scale.Ticks.back() = std::min(scale.Ticks.back(), High);
  scale.Minimum = scale.Ticks.front();
  scale.Maximum = High;
  return scale;
}

std::string Format_Tick(double Value, double Step) {
  int decimals = 0;
  if (Step > 0 && Step < 1) decimals = static_cast<int>(std::ceil(-std::log10(Step) - 1e-9));
  decimals = std::clamp(decimals, 0, 12);
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace korvelin
