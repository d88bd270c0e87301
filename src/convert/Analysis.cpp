#include "convert/Analysis.h"

#include <cstddef>

#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"

namespace korvelin {

void Run_CourseAnalysis(Variables& Course, Services& Services, ClimbTotals& Totals,
                        std::vector<std::string>* Notes) {
  std::vector<std::size_t> blocks;
  std::int32_t leftOut = 0;
  LineList converted = Insert_TrackPoints(Course.CourseLines, Services, &blocks, &leftOut);
  Totals = Smooth_Altitude(converted, &blocks);
  Correct_TrackPointTimes(converted, &blocks);
  const std::int32_t retimed = Retime_CoursePoints(converted, &blocks);
  if (Notes != nullptr) {
    if (leftOut > 0)
      Notes->push_back(Count_Text(leftOut, "track point") + " without a position left out");
    if (retimed > 0)
      Notes->push_back("Course point times matched to the track for " +
                       Count_Text(retimed, "course point"));
  }
  Course.ConvertedLines = std::move(converted);
}

}  // namespace korvelin
