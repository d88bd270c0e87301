// Axis scales for the profile: a range widened to whole multiples of a step of 1, 2 or 5
// times a power of ten, with the ticks at those multiples and their labels. No Qt.
#pragma once

#include <string>
#include <vector>

namespace korvelin {

struct AxisScale {
  double Minimum = 0;         // first tick, at or below the lowest value
  double Maximum = 1;         // last tick, at or above the highest value
  double Step = 1;            // distance between ticks: 1, 2 or 5 times a power of ten
  std::vector<double> Ticks;  // Minimum, Minimum + Step, ..., Maximum
};

// The scale for values from Low to High with at most MaxIntervals steps between the first
// and last tick (MaxIntervals below 1 is taken as 1, and below 2 as 2 for a range on both
// sides of 0, which always has 0 as a tick): the smallest 1-2-5 step that does it.
// A range narrower than MinimumSpan (> 0) is first widened to MinimumSpan around its middle;
// Low > High is taken in the other order; non-finite input gives the range 0 .. MinimumSpan.
AxisScale Make_AxisScale(double Low, double High, int MaxIntervals, double MinimumSpan);

// The scale for an axis that ends where the values end (a distance axis ending at the
// course's length): Maximum is High itself; Step is the smallest 1-2-5 step whose ticks,
// from the multiple at or below Low (Minimum) up to the last multiple at or below High,
// leave at most MaxIntervals (below 1 taken as 1) intervals. A range narrower than
// MinimumSpan (> 0) is first widened to MinimumSpan upwards from Low; Low > High is taken
// in the other order; non-finite input gives the range 0 .. MinimumSpan.
AxisScale Make_EndingAxisScale(double Low, double High, int MaxIntervals, double MinimumSpan);

// Value written with as many decimals as Step needs (0 for steps of 1 and more), "." as
// separator, never "-0".
std::string Format_Tick(double Value, double Step);

}  // namespace korvelin
