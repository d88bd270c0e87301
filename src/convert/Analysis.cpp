#include "convert/Analysis.h"

#include "convert/Densify.h"
#include "convert/TimeCorrection.h"

namespace korvelin {

void Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals) {
  LineList converted = Insert_TrackPoints(Course.CourseLines, Services);
  Totals = Smooth_Altitude(converted);
  Correct_TrackPointTimes(converted);
  Course.ConvertedLines = std::move(converted);
}

}  // namespace korvelin
