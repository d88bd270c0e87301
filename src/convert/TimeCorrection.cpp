#include "convert/TimeCorrection.h"

#include <algorithm>
#include <optional>
#include <string>

#include "convert/Smooth.h"
#include "course/CourseError.h"
#include "course/Values.h"

namespace korvelin {

void Correct_TrackPointTimes(ConvertedCourse& Converted) {
  const std::size_t current = Blocks_BeforeTheLastTenLines(Converted, TimeOffset);
  const std::size_t count = Converted.Block_Count();
  for (std::size_t k = 0; k < current && k + 1 < count; ++k) {
    const TrackPointData& reference = Converted.Block(k);
    const double refTime = reference.Time;
    if (!(refTime > 0)) continue;
    TrackPointData& next = Converted.Block(k + 1);
    const double gap = next.Time - refTime;
    if (gap <= TimeGapLimitDays && next.Time >= refTime) continue;
    if (!(next.Time > 0)) continue;
    // A distance that goes back is taken as no step at all: the pass never makes a time
    // go backwards itself.
    const double newTime = refTime + std::max(0.0, next.DistanceMeters - reference.DistanceMeters) * PaceDaysPerMeter;
    const std::optional<double> written = Written_SerialTime(newTime);
    if (!written)
      throw CourseError(0, "the corrected time of the track point at line " +
                               std::to_string(Converted.Block_Line(k + 1) + TimeOffset + 1) +
                               " of the converted course falls outside the years 100-9999");
    next.Time = *written;
  }
}

}  // namespace korvelin
