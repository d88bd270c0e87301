#include "convert/Analysis.h"

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/FilledBlocks.h"
#include "convert/LapTotals.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"
#include "course/Parallel.h"

namespace korvelin {
namespace {

// Fewer blocks than this are not worth a second thread.
constexpr std::size_t BlocksForTwoPasses = 100000;

// The passes after densification: the smoothing (and the climbs after it), the time pass,
// the turns when asked. A long course on more than one thread has them follow the fill on
// threads of their own, each reading the blocks filled so far (the turns wait for all of
// them); otherwise they run one after the other once the fill is done.
class Passes final : public FillFollower {
 public:
  Passes(ClimbTotals& Totals, double Pace, SmoothedBlocks Smoothed, std::vector<Climb>* Climbs,
         std::vector<TurnCue>* Turns)
      : totals_(Totals), pace_(Pace), smoothed_(Smoothed), climbs_(Climbs), turns_(Turns) {}
  ~Passes() override { Finish(); }
  Passes(const Passes&) = delete;
  Passes& operator=(const Passes&) = delete;

  unsigned Laid_Out(ConvertedCourse& Course, FilledBlocks& Filled) override {
    course_ = &Course;
    // The fill keeps at least one thread.
    if (Course.Block_Count() < BlocksForTwoPasses || Worker_Threads() <= Count()) return 0;
    filled_ = &Filled;
    following_ = true;
    for (std::size_t which = 0; which < Count(); ++which) {
      try {
        threads_[which] = std::thread([this, which] { Run(which); });
      } catch (const std::system_error&) {
        // No more threads to be had: Finish runs it once the fill is done.
      }
    }
    unsigned started = 0;
    for (const std::thread& thread : threads_) started += thread.joinable() ? 1 : 0;
    return started;
  }

  void Finish() noexcept override {
    if (!following_) return;
    for (std::size_t which = 0; which < Count(); ++which) {
      if (threads_[which].joinable())
        threads_[which].join();
      else
        Run(which);
    }
    following_ = false;
  }

  // The course the passes run on after the fill (the one densification returned).
  void Rebind(ConvertedCourse& Course) noexcept { course_ = &Course; }

  // Whether the passes followed the fill (and have all run by now).
  [[nodiscard]] bool Followed() const noexcept { return filled_ != nullptr; }

  // Runs the passes one after the other on Course, a fill done: on up to as many threads as
  // there are for a long course.
  void Run_After() {
    if (course_->Block_Count() >= BlocksForTwoPasses) {
      Run_Parallel(Count(), [this](std::size_t Which) { Run(Which); });
    } else {
      for (std::size_t which = 0; which < Count(); ++which) Run(which);
    }
  }

  // A failure of the smoothing is reported before one of the time pass, as if they had run
  // one after the other.
  void Rethrow() const {
    for (const std::exception_ptr& failure : failures_)
      if (failure) std::rethrow_exception(failure);
  }

 private:
  [[nodiscard]] std::size_t Count() const noexcept { return turns_ != nullptr ? 3 : 2; }

  // The smoothing changes only altitudes and the time pass only times; the turns read only
  // positions and distances, which neither writes.
  void Run(std::size_t Which) noexcept {
    try {
      ConvertedCourse& converted = *course_;
      if (Which == 0) {
        const ClimbTotals totals = Smooth_Altitude(converted, smoothed_, filled_);
        // Nothing more to find of an abandoned fill (the course is not used).
        if (filled_ != nullptr && converted.Block_Count() > 0 && filled_->Wait_Beyond(converted.Block_Count() - 1) == 0)
          return;
        totals_ = totals;
        if (climbs_ != nullptr) *climbs_ = Find_Climbs(converted);
      } else if (Which == 1) {
        Correct_TrackPointTimes(converted, pace_, filled_);
      } else {
        if (filled_ != nullptr && converted.Block_Count() > 0 && filled_->Wait_Beyond(converted.Block_Count() - 1) == 0)
          return;
        *turns_ = Find_Turns(converted.Blocks());
      }
    } catch (...) {
      failures_[Which] = std::current_exception();
    }
  }

  ClimbTotals& totals_;
  double pace_;
  SmoothedBlocks smoothed_;
  std::vector<Climb>* climbs_;
  std::vector<TurnCue>* turns_;
  ConvertedCourse* course_ = nullptr;
  FilledBlocks* filled_ = nullptr;
  bool following_ = false;
  std::thread threads_[3];
  std::exception_ptr failures_[3];  // of the smoothing, of the time pass, of the turns
};

// Run_CourseAnalysis of Table; Consumed, when given, is Table itself, let go by densification.
ConvertedCourse Analyse(const SharedCourseText& Course, const TrackPointTable& Table, TrackPointTable* Consumed,
                        Services& Services, ClimbTotals& Totals, std::vector<Note>* Notes, double Pace,
                        SmoothedBlocks Smoothed, RepeatedPoints Repeat, std::vector<Climb>* Climbs,
                        std::vector<TurnCue>* Turns) {
  // What the course points' times need of the table is found while it is there.
  const CoursePointPlaces places = Find_CoursePointPlaces(*Course, Table);
  DensifyReport report;
  Passes passes(Totals, Pace, Smoothed, Climbs, Turns);
  // A failure of the fill is thrown before any of the passes'.
  ConvertedCourse converted = Consumed != nullptr
                                  ? Insert_TrackPoints(Course, std::move(*Consumed), Services, &report, Repeat, &passes)
                                  : Insert_TrackPoints(Course, Table, Services, &report, Repeat, &passes);
  if (!passes.Followed()) {
    passes.Rebind(converted);
    passes.Run_After();
  }
  passes.Rethrow();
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
