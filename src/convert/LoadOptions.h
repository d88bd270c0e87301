// What a caller may choose about a load beyond the file itself: the start time and the speed
// from which the times of a GPX route without its own times are made.
#pragma once

#include <optional>

namespace korvelin {

// The highest speed LoadOptions::SpeedKmh may give.
inline constexpr double MaxRouteSpeedKmh = 100;

struct LoadOptions {
  // The time of the first track point of a GPX route whose times are made (serial time,
  // days since 1899-12-30, see course/Values.h; rounded to its second). Unset: the GPX's own
  // time (<metadata><time>, or <time> under <gpx>), else 2000-01-01T00:00:00Z.
  std::optional<double> Start;
  // The speed of those times in km/h, above 0 and at most MaxRouteSpeedKmh (any other value
  // makes the load of a GPX file fail). Unset: the pace of the time pass, 3.6e-6 days per
  // metre (about 11.6 km/h), which then leaves the made times as they are.
  std::optional<double> SpeedKmh;
};

}  // namespace korvelin
