// The conversion of a loaded course: densification, altitude smoothing and time correction,
// in this order, each on the result of the one before; then the course points are given the
// times of their places on the re-timed track, so that they stay in step with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Smooth.h"
#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin {

// Builds Course.ConvertedLines from Course.CourseLines. Totals is set as soon as the
// smoothing has finished. When Notes is given, a line for the user is added to it for each
// thing done beyond the plain passes (points left out, empty tracks left out, course points
// re-timed). Returns the number of track point blocks written. Throws CourseError on any
// failure; Course.ConvertedLines is then left as it was before the call.
std::int32_t Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals,
                                std::vector<std::string>* Notes = nullptr);

}  // namespace korvelin
