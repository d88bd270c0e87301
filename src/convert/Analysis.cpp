#include "convert/Analysis.h"

#include <exception>
#include <utility>

#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/LapTotals.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"
#include "course/Parallel.h"

namespace korvelin {
namespace {

// Fewer blocks than this are not worth a second thread.
constexpr std::size_t BlocksForTwoPasses = 100000;

// Run_CourseAnalysis of Table; Consumed, when given, is Table itself, let go by densification.
ConvertedCourse Analyse(const SharedCourseText& Course, const TrackPointTable& Table, TrackPointTable* Consumed,
                        Services& Services, ClimbTotals& Totals, std::vector<Note>* Notes, double Pace,
                        SmoothedBlocks Smoothed, RepeatedPoints Repeat, std::vector<Climb>* Climbs,
                        std::vector<TurnCue>* Turns) {
  // What the course points' times need of the table is found while it is there.
  const CoursePointPlaces places = Find_CoursePointPlaces(*Course, Table);
  DensifyReport report;
  ConvertedCourse converted = Consumed != nullptr
                                  ? Insert_TrackPoints(Course, std::move(*Consumed), Services, &report, Repeat)
                                  : Insert_TrackPoints(Course, Table, Services, &report, Repeat);
  // The smoothing changes only altitudes and the time pass only times: a long course has
  // both done at once, on two threads, the climbs found on the smoothed altitudes after the
  // smoothing on its thread; the turns read only positions and distances, which neither
  // writes, on a third. A failure of the smoothing is reported before one of the time pass,
  // as if they had run one after the other.
  std::exception_ptr failures[3];  // of the smoothing, of the time pass, of the turns
  const auto pass = [&](std::size_t Which) {
    try {
      if (Which == 0) {
        Totals = Smooth_Altitude(converted, Smoothed);
        if (Climbs != nullptr) *Climbs = Find_Climbs(converted);
      } else if (Which == 1) {
        Correct_TrackPointTimes(converted, Pace);
      } else {
        *Turns = Find_Turns(converted.Blocks());
      }
    } catch (...) {
      failures[Which] = std::current_exception();
    }
  };
  const std::size_t passes = Turns != nullptr ? 3 : 2;
  if (converted.Block_Count() >= BlocksForTwoPasses) {
    Run_Parallel(passes, pass);
  } else {
    for (std::size_t which = 0; which < passes; ++which) pass(which);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  const std::int32_t retimed = Retime_CoursePoints(places, report, converted);
  const std::string laps = Mend_LapTotals(converted);
  if (Notes != nullptr) {
    if (report.LeftOut > 0)
      Notes->push_back(Counted(report.LeftOut, MessageId::NoteOneTrackPointWithoutPositionLeft,
                               MessageId::NoteManyTrackPointsWithoutPositionLeftOut));
    if (report.EmptyTracks > 0)
      Notes->push_back(Counted(report.EmptyTracks, MessageId::NoteOneTrackWithoutAnyTrackPoint,
                               MessageId::NoteManyTracksWithoutAnyTrackPointWith));
    if (retimed > 0)
      Notes->push_back(Counted(retimed, MessageId::NoteCoursePointTimesMatchedTrack1,
                               MessageId::NoteCoursePointTimesMatchedTrackCourse));
    if (!laps.empty()) Notes->push_back(laps);
  }
  return converted;
}

}  // namespace

ConvertedCourse Run_CourseAnalysis(const SharedCourseText& Course, const TrackPointTable& Table, Services& Services,
                                   ClimbTotals& Totals, std::vector<Note>* Notes, double Pace, SmoothedBlocks Smoothed,
                                   RepeatedPoints Repeat, std::vector<Climb>* Climbs, std::vector<TurnCue>* Turns) {
  return Analyse(Course, Table, nullptr, Services, Totals, Notes, Pace, Smoothed, Repeat, Climbs, Turns);
}

ConvertedCourse Run_CourseAnalysis(const SharedCourseText& Course, TrackPointTable&& Table, Services& Services,
                                   ClimbTotals& Totals, std::vector<Note>* Notes, double Pace, SmoothedBlocks Smoothed,
                                   RepeatedPoints Repeat, std::vector<Climb>* Climbs, std::vector<TurnCue>* Turns) {
  try {
    return Analyse(Course, Table, &Table, Services, Totals, Notes, Pace, Smoothed, Repeat, Climbs, Turns);
  } catch (...) {
    TrackPointTable().swap(Table);
    throw;
  }
}

}  // namespace korvelin
