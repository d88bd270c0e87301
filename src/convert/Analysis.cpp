#include "convert/Analysis.h"

#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/LapTotals.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"

namespace korvelin {

ConvertedCourse Run_CourseAnalysis(const SharedCourseText& Course, const TrackPointTable& Table, Services& Services,
                                   ClimbTotals& Totals, std::vector<std::string>* Notes, double Pace,
                                   SmoothedBlocks Smoothed) {
  DensifyReport report;
  ConvertedCourse converted = Insert_TrackPoints(Course, Table, Services, &report);
  Totals = Smooth_Altitude(converted, Smoothed);
  Correct_TrackPointTimes(converted, Pace);
  const std::int32_t retimed = Retime_CoursePoints(Table, report, converted);
  const std::string laps = Mend_LapTotals(converted);
  if (Notes != nullptr) {
    if (report.LeftOut > 0)
      Notes->push_back(Count_Text(report.LeftOut, "track point") + " without a position left out");
    if (report.EmptyTracks > 0)
      Notes->push_back(Count_Text(report.EmptyTracks, "track") + " without any track point with a position left out");
    if (retimed > 0)
      Notes->push_back("Course point times matched to the track for " + Count_Text(retimed, "course point"));
    if (!laps.empty()) Notes->push_back(laps);
  }
  return converted;
}

}  // namespace korvelin
