// Files as route planners and units write them, in small files of our own made the way each
// writes its own: a BaseCamp route whose road shape is in Garmin's route point extension, a
// Gaia GPS route whose points all carry the export time, a RideWithGPS track with empty
// elevations, a unit's recorded ride (a Training Center activity of two laps). Each comes out
// as the course its author meant, and the notes say what was read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "convert/ConvertSupport.h"
#include "convert/CourseSummary.h"
#include "convert/PointTypes.h"
#include "course/CourseNames.h"
#include "format/fit/FitCourseChecks.h"
#include "format/fit/FitCourseWriter.h"
#include "gpx/GpxFixtures.h"
#include "gpx/GpxSupport.h"
#include "gpx/OutsideProgram.h"
#include "support/TestSupport.h"
#ifdef KORVELIN_TEST_SCHEMA
#include "support/TrainingCenterSchema.h"
#endif

namespace korvelin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double SecondsPerDay = 86400;

std::string Planner_File(const std::string& Name) { return test::Read_Bytes(test::Data_File("planners/" + Name)); }

struct Spot {
  double Latitude = 0, Longitude = 0;
};

double Length_Of(const std::vector<Spot>& Spots) {
  double length = 0;
  for (std::size_t k = 1; k < Spots.size(); ++k) {
    double step = 0;
    GeographicLib::Geodesic::WGS84().Inverse(Spots[k - 1].Latitude, Spots[k - 1].Longitude, Spots[k].Latitude,
                                             Spots[k].Longitude, step);
    length += step;
  }
  return length;
}

// The route points of a GPX route, and its road: the route points with the road shape of
// each (its gpxx:rpt points) after it.
void Read_Route(const std::string& Gpx, std::vector<Spot>& Via, std::vector<Spot>& Road) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_buffer(Gpx.data(), Gpx.size()));
  for (const pugi::xml_node& point : document.child("gpx").child("rte").children("rtept")) {
    const Spot via{point.attribute("lat").as_double(), point.attribute("lon").as_double()};
    Via.push_back(via);
    Road.push_back(via);
    for (const pugi::xml_node& shape : point.child("extensions").child("gpxx:RoutePointExtension").children("gpxx:rpt"))
      Road.push_back({shape.attribute("lat").as_double(), shape.attribute("lon").as_double()});
  }
}

double Converted_Length(const LoadedCourse& Loaded) {
  const ConvertedCourse& converted = Loaded.Converted;
  return converted.Block(converted.Block_Count() - 1).DistanceMeters - converted.Block(0).DistanceMeters;
}

double Converted_Seconds(const LoadedCourse& Loaded) {
  const ConvertedCourse& converted = Loaded.Converted;
  return (converted.Block(converted.Block_Count() - 1).Time - converted.Block(0).Time) * SecondsPerDay;
}

TEST(PlannerFiles, ABaseCampRouteFollowsItsRoadsNotStraightLinesBetweenItsViaPoints) {
  const std::string gpx = Planner_File("basecamp-route.gpx");
  std::vector<Spot> via, road;
  Read_Route(gpx, via, road);
  ASSERT_EQ(via.size(), 5u);
  const double straight = Length_Of(via), planned = Length_Of(road);
  ASSERT_GT(planned, 1.3 * straight);  // the fixture winds

  const LoadedCourse loaded = test::Load_Gpx(gpx, "basecamp-route.gpx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  // 4 legs of 29 shape points, the first of each at its route point and the last at the next.
  EXPECT_THAT(loaded.Notes, Contains("Road shape of 4 route points used: 108 points"));
  EXPECT_THAT(loaded.Notes[0], HasSubstr("of a GPX 1.1 file: 113 track points"));
  EXPECT_NEAR(Converted_Length(loaded), planned, planned * 1e-6);
  // The converted track passes every shape point.
  const test::CourseRead course = test::Read_Course(test::Written_Bytes(loaded.Converted));
  for (std::size_t r = 0; r < road.size(); ++r) {
    const bool passed = std::any_of(course.Track.begin(), course.Track.end(), [&](const test::TrackSample& P) {
      return std::abs(P.Latitude - road[r].Latitude) < 1e-7 && std::abs(P.Longitude - road[r].Longitude) < 1e-7;
    });
    EXPECT_TRUE(passed) << "shape point " << r;
  }
}

TEST(PlannerFiles, AGaiaRouteWhoseTimesAreAllEqualIsTimedAtTheSpeedAndStartGiven) {
  const std::string gpx = Planner_File("gaia-route.gpx");
  struct Case {
    std::optional<double> Kmh;
    std::optional<std::string> Start;
    std::string Note;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt,
       "Times made from 2024-06-01T07:12:44Z at 11.6 km/h: all the track's points have the same time"},
      {20, "2025-06-01T08:00:00Z",
       "Times made from 2025-06-01T08:00:00Z at 20.0 km/h: all the track's points have the same time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    LoadOptions options;
    options.SpeedKmh = c.Kmh;
    if (c.Start) options.Start = Read_SerialTime(*c.Start);
    const LoadedCourse loaded = test::Load_Gpx(gpx, "gaia-route.gpx", options);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_THAT(loaded.Notes, Contains(c.Note));
    // Lasting its length at the speed: within half a second for each part of 50 m or less.
    const double length = Converted_Length(loaded);
    ASSERT_GT(length, 4000);
    const double secondsPerMetre = c.Kmh ? 3.6 / *c.Kmh : PaceDaysPerMeter * SecondsPerDay;
    EXPECT_NEAR(Converted_Seconds(loaded), length * secondsPerMetre,
                0.5 * static_cast<double>(loaded.Converted.Block_Count()));
    EXPECT_NEAR(Converted_Seconds(loaded), length * secondsPerMetre, 0.01 * length * secondsPerMetre);
    if (c.Start) {
      EXPECT_EQ(test::Times(loaded.Converted.Lines()).front(), *c.Start);
    }
  }
}

TEST(PlannerFiles, TimesThatStandStillOverAStretchAreMadeAnew) {
  // 70 m apart; one time over three points (140 m) cannot be ridden, over two (70 m) it can
  // (the existing test keeps a track that stands still for a step).
  std::vector<test::GpxSpot> spots = test::Spots(8, 70, 7);
  spots[3].Time = spots[2].Time;
  spots[4].Time = spots[2].Time;
  const std::string gpx = test::Gpx_Document(test::Track_Element("Stuck", {spots}));
  const LoadedCourse loaded = test::Load_Gpx(gpx, "stuck.gpx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes,
              Contains("Times made from 2000-01-01T00:00:00Z at 11.6 km/h: the track's times stand still over 140 m "
                       "from line " +
                       std::to_string(test::Line_Holding(gpx, "<trkpt", 3)) + " to line " +
                       std::to_string(test::Line_Holding(gpx, "<trkpt", 5))));
}

TEST(PlannerFiles, EmptyOrUnreadableElevationsAreMissingOnesFilledFromTheNeighbours) {
  const std::string gpx = Planner_File("ridewithgps-track.gpx");
  const LoadedCourse loaded = test::Load_Gpx(gpx, "ridewithgps-track.gpx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes, Contains("3 empty or unreadable elevations taken as missing (the first at line " +
                                     std::to_string(test::Line_Holding(gpx, "<trkpt", 8)) + ")"));
  EXPECT_THAT(loaded.Notes, Contains("Altitudes filled in for 3 track points"));
  const std::vector<std::string> altitudes = test::Altitudes(loaded.Course->Lines());
  ASSERT_EQ(altitudes.size(), 40u);
  for (const std::size_t k : {std::size_t{7}, std::size_t{8}, std::size_t{23}}) {
    EXPECT_GT(std::stod(altitudes[k]), std::stod(altitudes[k - 1])) << k;
    EXPECT_LT(std::stod(altitudes[k]), std::stod(altitudes[k + 1 == 8 ? 9 : k + 1])) << k;
  }

  // An elevation in words reads as missing too.
  const std::string words = test::Gpx_Document(
      "  <trk>\n    <trkseg>\n      <trkpt lat=\"47.5\" lon=\"8\"><ele>400</ele></trkpt>\n"
      "      <trkpt lat=\"47.501\" lon=\"8\"><ele>high</ele></trkpt>\n"
      "      <trkpt lat=\"47.502\" lon=\"8\"><ele>410</ele></trkpt>\n    </trkseg>\n  </trk>\n");
  const LoadedCourse high = test::Load_Gpx(words, "words.gpx");
  ASSERT_TRUE(high.Loaded()) << high.Refusal->what();
  const std::vector<std::string> between = test::Altitudes(high.Course->Lines());
  ASSERT_EQ(between.size(), 3u);
  EXPECT_NEAR(std::stod(between[1]), 405, 1e-3);
}

// Waypoint types and symbols as planners and Garmin's programs write them name the point
// types they mean, in any case; others stay Generic.
TEST(PlannerFiles, PlannersWordsForWaypointsNameTheirPointTypes) {
  struct Case {
    const char* Text;
    const char* Type;  // empty: none
  };
  const Case cases[] = {
      {"Summit", "Summit"},
      {"peak", "Summit"},
      {"Water Source", "Water"},
      {"Drinking Water", "Water"},
      {"water-source", "Water"},
      {"first aid", "First Aid"},
      {"Restaurant", "Food"},
      {"Danger Area", "Danger"},
      // FIT's own names are FIT's types (the Training Center output writes their nearest).
      {"Aid Station", "Aid Station"},
      {"Segment Start", "Segment Start"},
      {"SHARP LEFT", "Sharp Left"},
      {"Slight Right", "Slight Right"},
      {"sharp_right", "Sharp Right"},
      {"u_turn", "U Turn"},
      {"rest_area", "Rest Area"},
      {"Bear left", "Slight Left"},
      // Garmin's symbols.
      {"Medical Facility", "First Aid"},
      {"Skull and Crossbones", "Danger"},
      {"Picnic Area", "Rest Area"},
      {"Fast Food", "Food"},
      // Gaia GPS's icons, with or without their size.
      {"water-24", "Water"},
      {"potable-water", "Water"},
      {"drinking-water-24", "Water"},
      {"restaurant-24", "Food"},
      {"cafe-15", "Food"},
      {"danger-24", "Danger"},
      {"hospital-24", "First Aid"},
      {"first-aid", "First Aid"},
      {"mountain-24", "Summit"},
      {"peak", "Summit"},
      {"campsite-24", "Campsite"},
      {"shelter", "Shelter"},
      // OsmAnd's icons.
      {"amenity_drinking_water", "Water"},
      {"natural_spring", "Water"},
      {"amenity_restaurant", "Food"},
      {"shop_supermarket", "Food"},
      {"amenity_hospital", "First Aid"},
      {"natural_peak", "Summit"},
      {"hazard", "Danger"},
      {"tourism_picnic_site", "Rest Area"},
      // BRouter's rests.
      {"rest_stop", "Rest Area"},
      {"cycling_rest", "Rest Area"},
      {"24", ""},
      {"Straight", "Straight"},
      {"cat 2", "2nd Category"},
      {"HC", "Hors Category"},
      {"Hors Cat\xC3\xA9gorie", "Hors Category"},
      {"4th Category", "4th Category"},
      {"  Valley ", "Valley"},
      {"Flag, Blue", ""},
      {"Viewpoint", ""},
      {"", ""},
      {"Waypoint", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Point_TypeOf(c.Text).value_or(""), std::string_view(c.Type)) << c.Text;
}

// A Strava route's waypoints: their types as Strava writes them, and names shortened to
// Training Center's 10 characters keep the words that tell them apart (the two cols' names).
TEST(PlannerFiles, AStravaRoutesWaypointsKeepTheirTypesAndTellingNames) {
  const std::string gpx = Planner_File("strava-route.gpx");
  const LoadedCourse loaded = test::Load_Gpx(gpx, "strava-route.gpx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  const test::CourseRead course = test::Read_Course(test::Written_Bytes(loaded.Converted));
  std::vector<std::string> names, types;
  for (const test::CueRead& cue : course.Cues) {
    names.push_back(cue.Name);
    types.push_back(cue.Type);
  }
  EXPECT_THAT(names, ElementsAre("Fonta Sain", "Auberg Col", "Col Colmia", "Poste seco", "Monte Coui", "Col Couill",
                                 "Desce raid", "Belvedere"));
  EXPECT_THAT(types, ElementsAre("Water", "Food", "Summit", "First Aid", "Sprint", "Summit", "Danger", "Generic"));
}

// A recorded ride is a course: <Courses><Course> with its date and sport as its name, one
// lap with the totals of the converted track, its points as one track, nothing that only an
// activity holds.
TEST(PlannerFiles, ARecordedActivityBecomesACourseOfOneLap) {
  const std::string activity = Planner_File("edge-activity.tcx");
  const LoadedCourse loaded = test::Load_Gpx(activity, "edge-activity.tcx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_EQ(loaded.Notes.front(),
            "Recorded activity made into the course \"2024-05-01 Ride\" of one lap (the activity "
            "had 2)");
  EXPECT_EQ(loaded.TrackPointCount, 50);
  const std::string written = test::Written_Bytes(loaded.Converted);
  for (const char* activityOnly : {"<Activities>", "<Activity", "<Id>", "StartTime=", "<Calories>", "<TriggerMethod>",
                                   "<Creator", "<HeartRateBpm>", "<ns3:"})
    EXPECT_EQ(written.find(activityOnly), std::string::npos) << activityOnly;

  pugi::xml_document document;
  ASSERT_TRUE(document.load_buffer(written.data(), written.size()));
  const pugi::xml_node course = document.child("TrainingCenterDatabase").child("Courses").child("Course");
  EXPECT_STREQ(course.child_value("Name"), "2024-05-01 Ride");
  ASSERT_EQ(std::distance(course.children("Lap").begin(), course.children("Lap").end()), 1);
  ASSERT_EQ(std::distance(course.children("Track").begin(), course.children("Track").end()), 1);
  // The lap's totals are the converted track's: its span (the 20 minutes' pause re-timed at
  // the pace) and its length.
  const pugi::xml_node lap = course.child("Lap");
  EXPECT_EQ(Read_Number(lap.child_value("TotalTimeSeconds")), std::floor(Converted_Seconds(loaded) + 0.5));
  EXPECT_LT(Converted_Seconds(loaded), 1200);
  const ConvertedCourse& converted = loaded.Converted;
  EXPECT_EQ(Read_Number(lap.child_value("DistanceMeters")),
            converted.Block(converted.Block_Count() - 1).DistanceMeters);
  EXPECT_THAT(loaded.Notes, Contains(HasSubstr("Lap totals set to the converted track: time ")));
  // The course made of it is a course in its own right: loaded again, it is no activity.
  const LoadedCourse again = test::Load_Gpx(written, "again.crs");
  ASSERT_TRUE(again.Loaded()) << again.Refusal->what();
  EXPECT_THAT(again.Notes, Not(Contains(HasSubstr("Recorded activity"))));

#ifdef KORVELIN_TEST_SCHEMA
  if (std::filesystem::is_regular_file(test::SchemaFile)) {
    const test::Schema schema(test::SchemaFile);
    ASSERT_TRUE(schema.Loaded());
    EXPECT_EQ(schema.Check(activity), "") << "the activity as the unit wrote it";
    EXPECT_EQ(schema.Check(std::string(loaded.Course->Bytes())), "") << "the course made of it";
    EXPECT_EQ(schema.Check(written), "") << "the converted course";
  }
#endif

  // GPSBabel reads it as a course, with every point of its track.
  const std::filesystem::path gpsbabel = test::Program_OnPath("gpsbabel");
  if (gpsbabel.empty()) GTEST_SKIP() << "gpsbabel is not installed; the schema and the checks above stand";
  const test::TempFolder folder;
  const std::string file = folder.Write("ride.crs", written);
  const test::ProgramRun track =
      test::Run_Program(gpsbabel, {"-t", "-i", "gtrnctr", "-f", file, "-o", "unicsv", "-F", "-"}, folder.path());
  ASSERT_EQ(track.Status, 0) << track.Err;
  EXPECT_EQ(test::Csv_Rows(track.Out).size(), converted.Block_Count() + 1);
}

// The FIT course written for Loaded: its lap's distance and its last record's.
std::pair<double, double> Fit_LapAndLastDistance(const LoadedCourse& Loaded) {
  NullServices services;
  const test::FitFacts fit = test::Decode_Fit(Encode_FitCourse(Loaded.Converted, "Course", services).Bytes);
  EXPECT_EQ(fit.Laps.size(), 1u);
  EXPECT_FALSE(fit.Records.empty());
  if (fit.Laps.empty() || fit.Records.empty()) return {0, 0};
  return {fit.Laps.front().Distance, fit.Records.back().Distance};
}

// A unit's activity as Training Center keeps it: the history folders that refer to it, a
// workout after it, and a distance that the unit had counted before its first point with
// a position. The course made of it holds nothing that refers to the activity, puts its
// <Courses> after the <Workouts> as the schema orders them, and starts at 0 m, so that its
// lap (Training Center's and the FIT course's) is its length, the last record's distance.
TEST(PlannerFiles, AnActivityWithFoldersAndAWorkoutBecomesAValidCourseThatStartsAtZero) {
  std::string activity = Planner_File("edge-activity.tcx");
  const std::size_t root = activity.find('\n', activity.find("<TrainingCenterDatabase")) + 1;
  activity.insert(root,
                  "  <Folders>\n    <History>\n      <Running Name=\"Running\"/>\n      <Biking Name=\"Biking\">\n"
                  "        <ActivityRef>\n          <Id>2024-05-01T08:02:11.000Z</Id>\n        </ActivityRef>\n"
                  "      </Biking>\n      <Other Name=\"Other\"/>\n      <MultiSport Name=\"MultiSport\"/>\n"
                  "    </History>\n  </Folders>\n");
  const std::string workout =
      "  <Workouts>\n    <Workout Sport=\"Biking\">\n      <Name>Easy hour</Name>\n"
      "      <Step xsi:type=\"Step_t\">\n        <StepId>1</StepId>\n        <Duration xsi:type=\"Time_t\">\n"
      "          <Seconds>3600</Seconds>\n        </Duration>\n        <Intensity>Active</Intensity>\n"
      "        <Target xsi:type=\"None_t\"/>\n      </Step>\n    </Workout>\n  </Workouts>\n";
  activity.insert(activity.find("  </Activities>\n") + 16, workout);
  // Every track point's distance 12.5 m on.
  const std::string tag = "            <DistanceMeters>";
  double last = 0;
  for (std::size_t at = activity.find(tag); at != std::string::npos; at = activity.find(tag, at + 1)) {
    const std::size_t from = at + tag.size(), to = activity.find('<', from);
    last = *Read_Number(activity.substr(from, to - from));
    activity.replace(from, to - from, Write_Number(last + 12.5));
  }

  const LoadedCourse loaded = test::Load_Gpx(activity, "edge-activity.tcx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes.front(),
              HasSubstr("; distances counted from its first point, which the activity had at 12.5 m; its folders "
                        "left out"));
  const std::string made(loaded.Course->Bytes());
  const std::string written = test::Written_Bytes(loaded.Converted);
  for (std::string text : {made, written}) {
    std::erase(text, '\r');  // the course made is written with CR LF
    for (const char* gone : {"<Folders>", "<History>", "<ActivityRef>", "<Activities>"})
      EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    EXPECT_NE(text.find(workout + "  <Courses>"), std::string::npos) << "the workout kept, before the course";
  }
  const ConvertedCourse& converted = loaded.Converted;
  EXPECT_EQ(converted.Block(0).DistanceMeters, 0);
  EXPECT_NEAR(converted.Block(converted.Block_Count() - 1).DistanceMeters, last, 1e-6);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_buffer(written.data(), written.size()));
  const pugi::xml_node lap = document.child("TrainingCenterDatabase").child("Courses").child("Course").child("Lap");
  EXPECT_NEAR(*Read_Number(lap.child_value("DistanceMeters")), last, 1e-6);
  const auto [lapDistance, lastDistance] = Fit_LapAndLastDistance(loaded);
  EXPECT_NEAR(lapDistance, last, 0.005);
  EXPECT_EQ(lapDistance, lastDistance);

#ifdef KORVELIN_TEST_SCHEMA
  if (!std::filesystem::is_regular_file(test::SchemaFile))
    GTEST_SKIP() << "the Training Center schema (" << test::SchemaFile
                 << ") is not beside this checkout; the checks above stand";
  const test::Schema schema(test::SchemaFile);
  ASSERT_TRUE(schema.Loaded());
  EXPECT_EQ(schema.Check(activity), "") << "the activity as Training Center keeps it";
  EXPECT_EQ(schema.Check(made), "") << "the course made of it";
  EXPECT_EQ(schema.Check(written), "") << "the converted course";
#endif
}

TEST(PlannerFiles, EveryRealActivityBecomesAValidCourseOfOneLapWithItsTracksTotals) {
  if (!test::Have_SharedCourses())
    GTEST_SKIP() << "the real courses are not beside this checkout; edge-activity.tcx "
                    "stands for them";
#ifdef KORVELIN_TEST_SCHEMA
  const bool haveSchema = std::filesystem::is_regular_file(test::SchemaFile);
  const test::Schema schema(test::SchemaFile);
#endif
  int activities = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KORVELIN_SHARED_COURSES)) {
    const std::string bytes = test::Read_Bytes(entry.path());
    if (bytes.find("<Activities>") == std::string::npos) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const LoadedCourse loaded = test::Load_Gpx(bytes, entry.path().filename().string());
    if (!loaded.Loaded()) continue;  // no position: refused as before
    ++activities;
    const std::string written = test::Written_Bytes(loaded.Converted);
    EXPECT_EQ(written.find("<Activities>"), std::string::npos);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(written.data(), written.size()));
    const pugi::xml_node course = document.child("TrainingCenterDatabase").child("Courses").child("Course");
    ASSERT_EQ(std::distance(course.children("Lap").begin(), course.children("Lap").end()), 1);
    const pugi::xml_node lap = course.child("Lap");
    EXPECT_NEAR(*Read_Number(lap.child_value("TotalTimeSeconds")), Converted_Seconds(loaded), 0.5 + 1e-9);
    EXPECT_NEAR(*Read_Number(lap.child_value("DistanceMeters")),
                loaded.Converted.Block(loaded.Converted.Block_Count() - 1).DistanceMeters, 1e-6);
    EXPECT_LE(Character_Count(course.child_value("Name")), CourseNameLimit);
    // The course starts at 0 m: its FIT lap is as long as its last record says.
    EXPECT_EQ(loaded.Converted.Block(0).DistanceMeters, 0);
    const auto [lapDistance, lastDistance] = Fit_LapAndLastDistance(loaded);
    EXPECT_EQ(lapDistance, lastDistance);
#ifdef KORVELIN_TEST_SCHEMA
    if (haveSchema) {
      EXPECT_EQ(schema.Check(written), "");
    }
#endif
  }
  EXPECT_GE(activities, 5);
}

}  // namespace
}  // namespace korvelin
