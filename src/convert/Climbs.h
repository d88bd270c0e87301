// The climbs of a converted course's profile, as riders rank them: a stretch that rises at
// least 3 % on average over at least 500 m up to its top, small dips inside it not ending it,
// categorised by its length times its grade (4th to Hors Category).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "course/ConvertedCourse.h"

namespace korvelin {

enum class ClimbCategory {
  None,    // a climb, but scoring below the 4th category
  Fourth,  // score from 8,000
  Third,   // from 16,000
  Second,  // from 32,000
  First,   // from 64,000
  Hors,    // from 80,000
};

// One place of a profile: metres along the course and metres above sea level.
struct HeightPoint {
  double Distance = 0;
  double Altitude = 0;
};

struct Climb {
  std::size_t Start = 0;                        // the index of its lowest point (the profile's, a converted block's)
  std::size_t Top = 0;                          // the index of its top, after Start
  double StartDistance = 0, StartAltitude = 0;  // metres
  double TopDistance = 0, TopAltitude = 0;      // metres
  double Length = 0;                            // metres, TopDistance - StartDistance
  double Gain = 0;                              // metres, TopAltitude - StartAltitude
  double AverageGrade = 0;                      // per cent, Gain / Length
  double SteepestGrade = 0;                     // per cent, the steepest 100 m within it
  ClimbCategory Category = ClimbCategory::None;
};

// The category of a climb of Length metres rising Gain metres: its score, Length times the
// average grade in per cent (which is 100 times Gain), from 8,000 4th, 16,000 3rd, 32,000
// 2nd, 64,000 1st, 80,000 Hors Category (each threshold its own category's).
[[nodiscard]] ClimbCategory Climb_CategoryOf(double Length, double Gain) noexcept;

// Training Center's point type of Category ("4th Category" .. "Hors Category"); empty for None.
[[nodiscard]] std::string_view Category_PointType(ClimbCategory Category) noexcept;

// The climbs of Profile, in order along it (none overlap). Distances must not go back; where
// one does, the profile is taken as two, and no climb spans the step. A candidate runs from
// its lowest point while the profile keeps rising to new tops; it ends at its top once the
// profile falls more than 5 m and more than a tenth of the height gained below it, falls below
// its start, or stays below the top for more than 500 m and more than a fifth of the climb's
// length (so a short or shallow dip does not end a long climb). Its start is then moved up past
// a gentle approach (to the point after which it averages most above 3 %), and where even that
// averages below 3 % up to the top, the climb is the stretch of the candidate that rises most
// above 3 %. What then averages at least 3 % over at least 500 m is a climb. Linear in the
// profile's points.
[[nodiscard]] std::vector<Climb> Find_ProfileClimbs(std::span<const HeightPoint> Profile);

// The climbs of Converted's blocks' profile (distances and altitudes, smoothed as the
// conversion left them); Start and Top are block indices.
[[nodiscard]] std::vector<Climb> Find_Climbs(const ConvertedCourse& Converted);

}  // namespace korvelin
