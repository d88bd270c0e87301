// A course's lap totals as its converted track has them: Training Center and the units show a
// one-lap course's time and distance from its lap, so a lap copied from a source that was
// re-timed, densified or given new distances must not contradict the track.
#pragma once

#include <string>

#include "course/ConvertedCourse.h"

namespace korvelin {

// In a course with one "<Lap>" (or "<Lap ...>") element, sets the lap's first
// "<TotalTimeSeconds>" line to the converted track's span (the last block's time less the
// first's, in whole seconds, halves up) and its first "<DistanceMeters>" line outside a
// "<Track>" to the last block's distance, written as blocks write distances. A value is
// replaced only where it cannot be read or differs from the track's by 1 or more, so that
// agreeing totals keep their bytes; a lap without such a line is not given one. A course
// with several laps, or none, keeps its laps. Run after the time pass. Returns a note for
// the user on what was changed ("Lap totals set to the converted track: time 3:22:05 (was
// 1:49:00), distance 68100.0 m (was 29300.0 m)"), empty when nothing was.
std::string Mend_LapTotals(ConvertedCourse& Converted);

}  // namespace korvelin
