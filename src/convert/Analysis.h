// The conversion of a loaded course: densification, altitude smoothing and time correction,
// in this order, each on the result of the one before; then the course points are given the
// times of the track points nearest to them, so that they stay in step with the track.
#pragma once

#include <string>
#include <vector>

#include "convert/Smooth.h"
#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin {

// Builds Course.ConvertedLines from Course.CourseLines. Totals is set as soon as the
// smoothing has finished. When Notes is given, a line for the user is added to it when
// course points were re-timed. Throws CourseError on any failure; Course.ConvertedLines is
// then left as it was before the call.
void Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals,
                        std::vector<std::string>* Notes = nullptr);

}  // namespace korvelin
