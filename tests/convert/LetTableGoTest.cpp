// A load that lets the table of the course's blocks go (LoadOptions::LetTableGo), as the
// command line's does, gives the converted course, the notes and the summary of the load
// that keeps it: the course points' places are found while the table is there, the figures
// of the course as read are kept, and a long table given back as the fill's tasks finish is
// read only where it still stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/CourseSummary.h"
#include "convert/Load.h"
#include "course/Parallel.h"
#include "course/Services.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

using test::BuiltCoursePoint;
using test::BuiltPoint;
using test::CourseBuilder;
using test::Ride_Number;
using test::Ride_Time;

// A cue along the ride: metres along it, its time's seconds after the start (none: no time
// line), and whether it stands on the track or 2 km off it.
struct Cue {
  double Metres;
  std::optional<double> Seconds;
  bool OnTrack = true;
};

struct Ride {
  int Points = 40;
  double StepMetres = 70;
  double SecondsPerStep = 14;  // 0: one time for the whole ride, taken as none for the conversion
  // < 0: the track points have no time.
  std::vector<Cue> Cues;
  // Points First .. Stop - 1 have no position.
  int UnplacedFirst = 0, UnplacedStop = 0;
  // Points whose time rounds into the year 10000, which no converted block can be written with.
  std::vector<int> Unwritable;
};

// A ride of 40 points.
Ride Ride_Of(double StepMetres, double SecondsPerStep, std::vector<Cue> Cues, int UnplacedFirst = 0,
             int UnplacedStop = 0) {
  Ride ride;
  ride.StepMetres = StepMetres;
  ride.SecondsPerStep = SecondsPerStep;
  ride.Cues = std::move(Cues);
  ride.UnplacedFirst = UnplacedFirst;
  ride.UnplacedStop = UnplacedStop;
  return ride;
}

std::string Course_Of(const Ride& R) {
  CourseBuilder course;
  course.Name("Let go").Line_End("\n");
  for (int k = 0; k < R.Points; ++k) {
    const double metres = R.StepMetres * k;
    const auto [latitude, longitude] = test::Position_Along(metres);
    const bool placed = k < R.UnplacedFirst || k >= R.UnplacedStop;
    const bool unwritable = std::find(R.Unwritable.begin(), R.Unwritable.end(), k) != R.Unwritable.end();
    course.Point({unwritable             ? "9999-12-31T23:59:59.9Z"
                  : R.SecondsPerStep < 0 ? ""
                                         : Ride_Time(R.SecondsPerStep * k),
                  placed ? Ride_Number(latitude) : "", placed ? Ride_Number(longitude) : "",
                  Ride_Number(400 + 30 * std::sin(metres / 500)), Ride_Number(metres)});
  }
  for (const Cue& cue : R.Cues) {
    const auto [latitude, longitude] =
        cue.OnTrack ? test::Position_Along(cue.Metres) : test::Position_Beside(cue.Metres, 2000);
    course.Course_Point(
        {"Cue", cue.Seconds ? Ride_Time(*cue.Seconds) : "", Ride_Number(latitude), Ride_Number(longitude)});
  }
  return course.Text();
}

bool Has_RetimedNote(const LoadedCourse& Course) {
  for (const Note& note : Course.Notes)
    if (note.find("Course point times matched to the track") != std::string::npos) return true;
  return false;
}

void Expect_SameLoad(const std::string& Bytes, const std::string& Path, bool Retimed,
                     LoadOptions Options = LoadOptions()) {
  NullServices quiet;
  Options.LetTableGo = false;
  const LoadedCourse kept = Load_CourseBytes(Bytes, Path, quiet, Options);
  Options.LetTableGo = true;
  const LoadedCourse letGo = Load_CourseBytes(Bytes, Path, quiet, Options);
  ASSERT_TRUE(kept.Loaded()) << kept.Refusal->what();
  ASSERT_TRUE(letGo.Loaded()) << letGo.Refusal->what();
  EXPECT_FALSE(kept.TrackPoints.empty());
  EXPECT_TRUE(letGo.TrackPoints.empty());
  EXPECT_EQ(Has_RetimedNote(kept), Retimed) << testing::PrintToString(kept.Notes);
  EXPECT_EQ(letGo.Converted.Lines(), kept.Converted.Lines());
  EXPECT_EQ(letGo.Notes, kept.Notes);
  EXPECT_EQ(letGo.TrackPointCount, kept.TrackPointCount);
  EXPECT_EQ(Summary_Json(Summarize_Course(letGo)), Summary_Json(Summarize_Course(kept)));
  EXPECT_EQ(Summary_Lines(Summarize_Course(letGo)), Summary_Lines(Summarize_Course(kept)));
}

TEST(LetTableGo, CoursesWithCoursePointsConvertAsWithTheTableKept) {
  struct Case {
    const char* Name;
    Ride Course;
    bool Retimed;
  };
  const double end = 39 * 14;  // seconds of the last point
  const std::vector<Case> cases = {
      {"timed cues", Ride_Of(70, 14, {{700, 140}, {2100, 420}}), true},
      {"cues without a time line, left as they are", Ride_Of(70, 14, {{700, {}}, {1400, {}}}), false},
      {"a track without times: cues left as they are", Ride_Of(70, -1, {{700, 100}, {1400, 50}, {2500, {}}}), false},
      {"cues timed past the track, or at a place 2 km from them: placed by position",
       Ride_Of(70, 14, {{700, 560}, {1400, 280, false}}), true},
      {"cues timed before and after the track", Ride_Of(70, 14, {{0, -600, false}, {2730, end + 600, false}}), true},
      {"one time for the whole ride, taken as none", Ride_Of(70, 0, {{700, 0}, {2100, {}}}), true},
      {"steps of 180 m, points without a position", Ride_Of(180, 30, {{1800, 300}, {5000, {}}}, 10, 14), true},
      {"no cue", Ride_Of(70, 14, {}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Expect_SameLoad(Course_Of(c.Course), "ride.crs", c.Retimed);
  }
}

// On one thread the fill's tasks (4,096 source blocks each) run one after the other, each
// giving back what it read: the 100 blocks without a position (more than a page of the
// table) before and at the third task's start leave its first point's previous one in the
// part the second gave back.
TEST(LetTableGo, ALongCourseGivenBackAsItIsFilled) {
  Ride ride;
  ride.Points = 20000;
  ride.StepMetres = 120;
  ride.SecondsPerStep = 4;
  ride.UnplacedFirst = 8100;
  ride.UnplacedStop = 8200;
  ride.Cues = {{12000, 400}, {1000000, {}}, {2200000, 73000}};
  for (const unsigned threads : {1u, 0u}) {
    SCOPED_TRACE(threads);
    Set_WorkerThreads(threads);
    Expect_SameLoad(Course_Of(ride), "long.crs", true);
  }
  Set_WorkerThreads(0);
}

// A time that cannot be written is told by the task that meets it, which reads its line before
// its part of the table goes: the first such block's line, as the load that keeps the table
// names it.
TEST(LetTableGo, AFailingFillNamesTheFirstBlocksLine) {
  Ride ride;
  ride.Points = 20000;
  ride.SecondsPerStep = 4;
  ride.Unwritable = {17000, 9000};
  const std::string bytes = Course_Of(ride);
  NullServices quiet;
  Set_WorkerThreads(1);
  LoadOptions options;
  const LoadedCourse kept = Load_CourseBytes(bytes, "failing.crs", quiet, options);
  options.LetTableGo = true;
  const LoadedCourse letGo = Load_CourseBytes(bytes, "failing.crs", quiet, options);
  Set_WorkerThreads(0);
  ASSERT_TRUE(kept.Refusal);
  ASSERT_TRUE(letGo.Refusal);
  EXPECT_EQ(std::string(letGo.Refusal->what()), kept.Refusal->what());
  EXPECT_EQ(letGo.Refusal->line(), kept.Refusal->line());
  // Point 9000's block opens after the course's six lines and the 9,000 blocks of nine lines before it.
  EXPECT_EQ(kept.Refusal->line(), 6 + 9 * 9000 + 1);
}

TEST(LetTableGo, AGpxRouteWithWaypoints) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  const auto [cafeLatitude, cafeLongitude] = test::Position_Along(1500);
  gpx += "<wpt lat=\"" + Ride_Number(cafeLatitude) + "\" lon=\"" + Ride_Number(cafeLongitude) +
         "\"><name>Cafe</name></wpt>\n<trk><name>Route</name><trkseg>\n";
  for (int k = 0; k < 60; ++k) {
    const auto [latitude, longitude] = test::Position_Along(90.0 * k);
    gpx += "<trkpt lat=\"" + Ride_Number(latitude) + "\" lon=\"" + Ride_Number(longitude) + "\"><ele>" +
           Ride_Number(300 + k) + "</ele></trkpt>\n";
  }
  gpx += "</trkseg></trk>\n</gpx>\n";
  Expect_SameLoad(gpx, "route.gpx", true);
}

}  // namespace
}  // namespace korvelin
