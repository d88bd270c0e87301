#include "convert/Analysis.h"

#include <cstddef>

#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"

namespace korvelin {

std::int32_t Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals,
                                std::vector<std::string>* Notes) {
  DensifyReport report;
  LineList converted = Insert_TrackPoints(Course.CourseLines, Services, &report);
  Totals = Smooth_Altitude(converted, &report.BlockStarts);
  Correct_TrackPointTimes(converted, &report.BlockStarts);
  const std::int32_t retimed = Retime_CoursePoints(Course.CourseLines, report, converted);
  if (Notes != nullptr) {
    if (report.LeftOut > 0)
      Notes->push_back(Count_Text(report.LeftOut, "track point") + " without a position left out");
    if (report.EmptyTracks > 0)
      Notes->push_back(Count_Text(report.EmptyTracks, "track") +
                       " without any track point with a position left out");
    if (retimed > 0)
      Notes->push_back("Course point times matched to the track for " +
                       Count_Text(retimed, "course point"));
  }
  Course.ConvertedLines = std::move(converted);
  return static_cast<std::int32_t>(report.BlockStarts.size());
}

}  // namespace korvelin
