#include "convert/Analysis.h"

#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"

namespace korvelin {

void Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals,
                        std::vector<std::string>* Notes) {
  LineList converted = Insert_TrackPoints(Course.CourseLines, Services);
  Totals = Smooth_Altitude(converted);
  Correct_TrackPointTimes(converted);
  const std::int32_t retimed = Retime_CoursePoints(converted);
  if (Notes != nullptr && retimed > 0)
    Notes->push_back("Course point times matched to the track for " +
                     Count_Text(retimed, "course point"));
  Course.ConvertedLines = std::move(converted);
}

}  // namespace korvelin
