// The passes after densification follow the fill on threads of their own for a long course:
// the converted course, its climb totals, climbs, turns, notes and the failure reported are
// those of the passes run one after the other on one thread, for a fill that fails (at once
// or late), a smoothing that fails and a time pass that fails, alone and together.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/Analysis.h"
#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::CourseBuilder;
using test::Ride_Number;
using test::Ride_Time;

struct WorkerThreads {
  explicit WorkerThreads(unsigned Count) { Set_WorkerThreads(Count); }
  ~WorkerThreads() { Set_WorkerThreads(0); }
};

// 13,000 points 300 m apart (eight blocks a step: more than 100,000 converted blocks, the
// fill's tasks taking 4,096 points each), winding, up and down.
struct Ride {
  int Points = 13000;
  // Seconds of a point after the start; none: no time line.
  std::optional<double> SecondsPerStep = 60;
  // A first time, for a ride whose other points have none (SecondsPerStep empty).
  std::string FirstTime;
  // Points whose time cannot be written (it rounds into the year 10000).
  std::vector<int> Unwritable;
  // Points whose altitude no 32-bit whole number holds.
  std::vector<int> HighUp;
};

bool Listed(const std::vector<int>& List, int K) {
  for (const int k : List)
    if (k == K) return true;
  return false;
}

std::string Course_Of(const Ride& R) {
  CourseBuilder course;
  course.Name("Pipelined").Line_End("\n");
  for (int k = 0; k < R.Points; ++k) {
    const double metres = 300.0 * k;
    // A zigzag of 2 km legs, so that there are turns to find.
    const double across = (k / 7 % 2 == 0 ? k % 7 : 7 - k % 7) * 0.0027;
    const double latitude = 47 + metres * 0.0000089, longitude = 8 + across;
    std::string time;
    if (Listed(R.Unwritable, k))
      time = "9999-12-31T23:59:59.9Z";
    else if (R.SecondsPerStep)
      time = Ride_Time(std::fmod(*R.SecondsPerStep * k, 80000));
    else if (k == 0)
      time = R.FirstTime;
    const double altitude = Listed(R.HighUp, k) ? 5e9 : 600 + 300 * std::sin(metres / 3000);
    course.Point({time, Ride_Number(latitude), Ride_Number(longitude), Ride_Number(altitude), Ride_Number(metres)});
  }
  return course.Text();
}

struct Outcome {
  std::vector<std::string> Lines;
  std::size_t Blocks = 0;
  ClimbTotals Totals;
  std::vector<Climb> Climbs;
  std::vector<TurnCue> Turns;
  std::vector<Note> Notes;
  std::string Failure;  // what() of the CourseError thrown, empty for none
  long long FailedLine = -1;
};

// Run_CourseAnalysis of Bytes on Threads threads, the table consumed as the command line's load
// has it, or kept.
Outcome Analysed(const std::string& Bytes, unsigned Threads, bool Consume) {
  const WorkerThreads set(Threads);
  NullServices quiet;
  const SharedCourseText text = test::Shared_Text(test::Lines_Of(Bytes));
  TrackPointTable table = Read_TrackPointTable(*text, quiet);
  Outcome out;
  try {
    const ConvertedCourse converted = Consume
                                          ? Run_CourseAnalysis(text, std::move(table), quiet, out.Totals, &out.Notes,
                                                               PaceDaysPerMeter, SmoothedBlocks::BeforeTheLastTenLines,
                                                               RepeatedPoints::Written, &out.Climbs, &out.Turns)
                                          : Run_CourseAnalysis(text, table, quiet, out.Totals, &out.Notes,
                                                               PaceDaysPerMeter, SmoothedBlocks::BeforeTheLastTenLines,
                                                               RepeatedPoints::Written, &out.Climbs, &out.Turns);
    out.Lines = converted.Lines();
    out.Blocks = converted.Block_Count();
  } catch (const CourseError& error) {
    out.Failure = error.what();
    out.FailedLine = error.line();
  }
  return out;
}

TEST(PipelinedPasses, GiveWhatThePassesOneAfterTheOtherGive) {
  struct Case {
    const char* Name;
    Ride Course;
    const char* Failure;  // a part of the failure's text, empty for none
  };
  Ride plain;
  Ride untimed;
  untimed.SecondsPerStep.reset();
  untimed.FirstTime = "2024-05-01T10:00:00Z";
  Ride lateYears = untimed;  // the pace runs the times past the year 9999
  lateYears.FirstTime = "9999-12-25T00:00:00Z";
  Ride highEarly, highLate, bothPasses, fillAtOnce, fillLate, fillAndPasses;
  highEarly.HighUp = {3};
  highLate.HighUp = {11000};
  bothPasses = lateYears;
  bothPasses.HighUp = {12000};
  fillAtOnce.Unwritable = {2};
  fillLate.Unwritable = {12500};
  fillAndPasses = lateYears;
  fillAndPasses.HighUp = {100};
  fillAndPasses.Unwritable = {9000};
  const std::vector<Case> cases = {
      {"a timed ride", plain, ""},
      {"a ride timed by the pace", untimed, ""},
      {"the smoothing fails at once", highEarly, "out of range"},
      {"the smoothing fails late", highLate, "out of range"},
      {"the time pass fails", lateYears, "years"},
      {"both fail: the smoothing's failure first", bothPasses, "out of range"},
      {"the fill fails at once", fillAtOnce, "line "},
      {"the fill fails late", fillLate, "line "},
      {"the fill and both passes fail: the fill's failure first", fillAndPasses, "line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string bytes = Course_Of(c.Course);
    const Outcome alone = Analysed(bytes, 1, false);
    if (*c.Failure == '\0') {
      ASSERT_EQ(alone.Failure, "");
      EXPECT_GT(alone.Blocks, 100000u);
      EXPECT_FALSE(alone.Climbs.empty());
      EXPECT_FALSE(alone.Turns.empty());
    } else {
      EXPECT_NE(alone.Failure.find(c.Failure), std::string::npos) << alone.Failure;
    }
    for (const unsigned threads : {3u, 4u, 8u}) {
      for (const bool consume : {true, false}) {
        SCOPED_TRACE(std::to_string(threads) + " threads" + (consume ? ", the table consumed" : ""));
        const Outcome together = Analysed(bytes, threads, consume);
        EXPECT_EQ(together.Failure, alone.Failure);
        EXPECT_EQ(together.FailedLine, alone.FailedLine);
        EXPECT_EQ(together.Blocks, alone.Blocks);
        EXPECT_TRUE(together.Lines == alone.Lines) << "the converted courses differ";
        EXPECT_EQ(together.Totals.TotalIncrease, alone.Totals.TotalIncrease);
        EXPECT_EQ(together.Totals.TotalDecrease, alone.Totals.TotalDecrease);
        EXPECT_EQ(together.Notes, alone.Notes);
        ASSERT_EQ(together.Climbs.size(), alone.Climbs.size());
        for (std::size_t k = 0; k < alone.Climbs.size(); ++k) {
          EXPECT_EQ(together.Climbs[k].Start, alone.Climbs[k].Start);
          EXPECT_EQ(together.Climbs[k].Top, alone.Climbs[k].Top);
          EXPECT_EQ(together.Climbs[k].Gain, alone.Climbs[k].Gain);
          EXPECT_EQ(together.Climbs[k].SteepestGrade, alone.Climbs[k].SteepestGrade);
        }
        ASSERT_EQ(together.Turns.size(), alone.Turns.size());
        for (std::size_t k = 0; k < alone.Turns.size(); ++k) {
          EXPECT_EQ(together.Turns[k].DistanceMeters, alone.Turns[k].DistanceMeters);
          EXPECT_EQ(together.Turns[k].TurnDegrees, alone.Turns[k].TurnDegrees);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvelin
