// The conversion of a loaded course: densification, altitude smoothing and time correction,
// in this order, each on the result of the one before.
#pragma once

#include "convert/Smooth.h"
#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin {

// Builds Course.ConvertedLines from Course.CourseLines. Totals is set as soon as the
// smoothing has finished. Throws CourseError on any failure; Course.ConvertedLines is then
// left as it was before the call.
void Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals);

}  // namespace korvelin
