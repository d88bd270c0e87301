// Routes from GPX become courses: GPX files of our own, loaded through the one load entry,
// give courses of the shape Training Center wants, dense on the ground, with times in order
// and the waypoints near the track as course points in the order of the track; they convert
// exactly as the course text made of them does, and other programs read them back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "convert/ConvertSupport.h"
#include "convert/Densify.h"
#include "convert/TimeCorrection.h"
#include "course/CourseNames.h"
#include "course/TrackPoint.h"
#include "gpx/CourseShape.h"
#include "gpx/GpxFixtures.h"
#include "gpx/GpxSupport.h"
#include "gpx/OutsideProgram.h"
#include "others/SoundCourse.h"
#include "support/TestSupport.h"
#ifdef KORVELIN_TEST_SCHEMA
#include "support/TrainingCenterSchema.h"
#endif

namespace korvelin {
namespace {

using test::GpxForm;
using test::GpxMark;
using test::GpxSpot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr double SecondsPerDay = 86400;

double Geodesic_Meters(double LatitudeA, double LongitudeA, double LatitudeB, double LongitudeB) {
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(LatitudeA, LongitudeA, LatitudeB, LongitudeB, metres);
  return metres;
}

// Metres from At to the nearest place on the segment from A to B, on the plane around At,
// and how far along the segment that place lies (Fraction, 0..1).
double Metres_FromSegment(const test::TrackSample& A, const test::TrackSample& B, const test::TrackSample& At,
                          double& Fraction) {
  constexpr double metresPerDegree = 6371008.8 * std::numbers::pi / 180.0;
  const double east = std::cos(At.Latitude * std::numbers::pi / 180.0) * metresPerDegree;
  const double ax = (A.Longitude - At.Longitude) * east, ay = (A.Latitude - At.Latitude) * metresPerDegree;
  const double bx = (B.Longitude - At.Longitude) * east, by = (B.Latitude - At.Latitude) * metresPerDegree;
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  Fraction = length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(ax + Fraction * dx, ay + Fraction * dy);
}

// Metres from At to the nearest place on the segments of Track, on the plane around At.
double Metres_FromTrack(const std::vector<test::TrackSample>& Track, const test::TrackSample& At) {
  constexpr double metresPerDegree = 6371008.8 * std::numbers::pi / 180.0;
  const double east = std::cos(At.Latitude * std::numbers::pi / 180.0) * metresPerDegree;
  const auto plane = [&](const test::TrackSample& P) {
    return std::pair<double, double>{(P.Longitude - At.Longitude) * east, (P.Latitude - At.Latitude) * metresPerDegree};
  };
  double nearest = std::hypot(plane(Track.front()).first, plane(Track.front()).second);
  for (std::size_t k = 0; k + 1 < Track.size(); ++k) {
    const auto [ax, ay] = plane(Track[k]);
    const auto [bx, by] = plane(Track[k + 1]);
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    const double f = length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(ax + f * dx, ay + f * dy));
  }
  return nearest;
}

using test::Gpx_Fixtures;
using test::NamedGpx;
using test::Sample_Marks;

// Checks the converted course of the GPX file Gpx as loaded (Loaded) for what every course
// made from GPX must be.
// The length of the GPX's track as its author drew it: along the points of its first track
// with points, else of its first route with the road shape of each route point (Garmin's
// <gpxx:rpt>) after it; points at latitude or longitude 0 left out. Elements are matched
// without their prefix.
double Gpx_Length(const std::string& Gpx) {
  const auto local = [](const pugi::xml_node& Node) {
    const std::string_view name = Node.name();
    return name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1);
  };
  pugi::xml_document document;
  if (!document.load_buffer(Gpx.data(), Gpx.size())) return 0;
  std::vector<std::pair<double, double>> points;
  const auto add = [&](const pugi::xml_node& Node) {
    const double latitude = Node.attribute("lat").as_double(), longitude = Node.attribute("lon").as_double();
    if (latitude != 0 && longitude != 0) points.emplace_back(latitude, longitude);
  };
  for (const char* kind : {"trk", "rte"}) {
    for (const pugi::xml_node& node : document.document_element().children()) {
      if (local(node) != kind || !points.empty()) continue;
      for (const pugi::xml_node& child : node.children()) {
        if (local(child) == "trkseg")
          for (const pugi::xml_node& point : child.children())
            if (local(point) == "trkpt") add(point);
        if (local(child) != "rtept") continue;
        add(child);
        for (const pugi::xml_node& extensions : child.children())
          for (const pugi::xml_node& extension : extensions.children())
            for (const pugi::xml_node& shape : extension.children())
              if (local(shape) == "rpt") add(shape);
      }
    }
  }
  double length = 0;
  for (std::size_t k = 1; k < points.size(); ++k)
    length += Geodesic_Meters(points[k - 1].first, points[k - 1].second, points[k].first, points[k].second);
  return length;
}

void Expect_SoundGpxCourse(const std::string& Gpx, const LoadedCourse& Loaded) {
  ASSERT_TRUE(Loaded.Loaded()) << Loaded.Refusal->what();
  const std::string written = test::Written_Bytes(Loaded.Converted);
  // The length the GPX has (within 2 %), and one lap whose totals are the track's.
  const ConvertedCourse& converted = Loaded.Converted;
  const TrackPointData& last = converted.Block(converted.Block_Count() - 1);
  const double length = Gpx_Length(Gpx);
  EXPECT_NEAR(last.DistanceMeters - converted.Block(0).DistanceMeters, length, 0.02 * length);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_buffer(written.data(), written.size()));
  const pugi::xml_node lap = document.child("TrainingCenterDatabase").child("Courses").child("Course").child("Lap");
  EXPECT_EQ(Read_Number(lap.child_value("DistanceMeters")), last.DistanceMeters);
  EXPECT_NEAR(*Read_Number(lap.child_value("TotalTimeSeconds")), (last.Time - converted.Block(0).Time) * SecondsPerDay,
              0.5 + 1e-6);
  test::ShapeCheck shape;
  EXPECT_THAT(shape.Check(written), ElementsAre()) << "the converted course";
  // (The course made of the GPX keeps its course points' whole names and FIT's types, which
  // the Training Center output shortens and maps: the converted course is what must have
  // Training Center's shape.)

  const test::CourseRead course = test::Read_Course(written);
  ASSERT_FALSE(course.Track.empty());
  for (std::size_t k = 0; k < course.Track.size(); ++k) {
    const test::TrackSample& p = course.Track[k];
    EXPECT_GT(p.Time, 0) << "track point " << k;
    if (k == 0) continue;
    const test::TrackSample& q = course.Track[k - 1];
    EXPECT_GE(p.Time, q.Time) << "the time goes backwards at track point " << k;
    EXPECT_LT(Geodesic_Meters(q.Latitude, q.Longitude, p.Latitude, p.Longitude), PointSpacingMeters)
        << "on the ground between track points " << k - 1 << " and " << k;
  }

  const std::vector<test::WaypointRead> waypoints = test::Read_Waypoints(Gpx);
  for (std::size_t c = 0; c < course.Cues.size(); ++c) {
    const test::CueRead& cue = course.Cues[c];
    SCOPED_TRACE("course point " + std::to_string(c) + " \"" + cue.Name + "\"");
    // Within reach of a waypoint of its name (a course point without notes had none).
    double fromWaypoint = std::numeric_limits<double>::infinity();
    for (const test::WaypointRead& waypoint : waypoints)
      if (Clean_Text(waypoint.Name) == cue.Notes)
        fromWaypoint = std::min(
            fromWaypoint, Geodesic_Meters(waypoint.Latitude, waypoint.Longitude, cue.At.Latitude, cue.At.Longitude));
    EXPECT_LE(fromWaypoint, 50);
    // On the track, at the track's time where it stands (between the times of the two
    // track points around it, in proportion, to the second), and (times rising along the
    // track) in the order of the track.
    EXPECT_LT(Metres_FromTrack(course.Track, cue.At), 0.01);
    double offTime = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < course.Track.size(); ++k) {
      const test::TrackSample& a = course.Track[k];
      const test::TrackSample& b = course.Track[k + 1];
      double fraction = 0;
      if (Metres_FromSegment(a, b, cue.At, fraction) > 0.01) continue;
      offTime = std::min(offTime, std::abs(a.Time + fraction * (b.Time - a.Time) - cue.At.Time) * SecondsPerDay);
    }
    EXPECT_LE(offTime, 0.5 + 1e-6) << "seconds from the track's time where it stands";
    if (c > 0) {
      EXPECT_GE(cue.At.Time, course.Cues[c - 1].At.Time);
    }
  }
}

TEST(GpxCourse, EveryFixtureConvertsToASoundCourseOfTheShapeTrainingCenterWants) {
  for (const NamedGpx& gpx : Gpx_Fixtures()) {
    SCOPED_TRACE(gpx.Name);
    const LoadedCourse loaded = test::Load_Gpx(gpx.Text, gpx.Name);
    Expect_SoundGpxCourse(gpx.Text, loaded);
    if (loaded.Loaded()) test::Expect_SoundCourse(loaded.Course->Lines(), loaded, gpx.Name);
  }
}

#ifdef KORVELIN_TEST_SCHEMA
// The last point of a track or route is smoothed as every other one (its altitude a whole
// number of metres, its step counted in the totals), whether course points follow the track
// or not.
TEST(GpxCourse, TheLastPointIsSmoothedAsEveryOther) {
  std::vector<GpxSpot> spots = test::Spots(12, 70, 7);
  spots.back().Elevation = 431.37;  // a last step up, with decimals
  const std::string marks = test::Waypoint_Elements({{"Top", 700, 5, "Summit", ""}});
  const std::pair<const char*, std::string> cases[] = {
      {"a route", test::Gpx_Document(test::Route_Element("Hill", spots))},
      {"a track", test::Gpx_Document(test::Track_Element("Hill", {spots}))},
      {"a track with a waypoint after it", test::Gpx_Document(marks + test::Track_Element("Hill", {spots}))},
  };
  for (const auto& [what, gpx] : cases) {
    SCOPED_TRACE(what);
    const LoadedCourse loaded = test::Load_Gpx(gpx, "Hill.gpx");
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    const BlockValues& blocks = loaded.Converted.Blocks();
    ASSERT_GT(blocks.size(), spots.size());
    std::int64_t up = 0, down = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const double altitude = blocks[b].AltitudeMeters;
      EXPECT_EQ(altitude, std::round(altitude)) << "block " << b << " of " << blocks.size();
      if (b == 0) continue;
      const double step = altitude - blocks[b - 1].AltitudeMeters;
      (step > 0 ? up : down) += static_cast<std::int64_t>(std::abs(step));
    }
    // The smoothed profile still climbs at its end, and the totals are its steps.
    EXPECT_GT(blocks.back().AltitudeMeters, blocks[blocks.size() - 2].AltitudeMeters);
    EXPECT_EQ(loaded.Totals.TotalIncrease, up);
    EXPECT_EQ(loaded.Totals.TotalDecrease, down);
  }
}

TEST(GpxCourse, ConvertedCoursesAreValidAgainstTheSchema) {
  if (!std::filesystem::is_regular_file(test::SchemaFile))
    GTEST_SKIP() << "the Training Center schema (" << test::SchemaFile
                 << ") is not beside this checkout; the shape check of every fixture stands in for it";
  const test::Schema schema(test::SchemaFile);
  ASSERT_TRUE(schema.Loaded());
  for (const NamedGpx& gpx : Gpx_Fixtures()) {
    SCOPED_TRACE(gpx.Name);
    const LoadedCourse loaded = test::Load_Gpx(gpx.Text, gpx.Name);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_EQ(schema.Check(test::Written_Bytes(loaded.Converted)), "") << "the converted course";
  }
}
#endif

// The course text made of a GPX is a course in the usual layout with all its fields: loaded
// as a course of its own it needs no preparation and converts to the same bytes, but for the
// altitude of its last point, which a course file keeps when it stands in the file's last
// ten lines while a route's last point is smoothed as every other.
TEST(GpxCourse, TheCourseMadeOfAGpxConvertsExactlyAsThatTextGivenAsACourse) {
  for (const NamedGpx& gpx : Gpx_Fixtures()) {
    SCOPED_TRACE(gpx.Name);
    const LoadedCourse fromGpx = test::Load_Gpx(gpx.Text, gpx.Name);
    ASSERT_TRUE(fromGpx.Loaded()) << fromGpx.Refusal->what();
    const CourseText& text = *fromGpx.Course;
    EXPECT_TRUE(text.Ends_InCrLf(0, text.Line_Count()));
    for (const TrackPointBlock& block : fromGpx.TrackPoints) {
      EXPECT_EQ(block.End - block.Begin + 1, BlockLines) << "block at line " << block.Begin + 1;
      EXPECT_EQ(block.TimeLine, block.Begin + TimeOffset);
      EXPECT_EQ(block.AltitudeLine, block.Begin + AltitudeOffset);
      EXPECT_EQ(block.DistanceLine, block.Begin + DistanceOffset);
    }

    const LoadedCourse asCourse = test::Load_Gpx(std::string(text.Bytes()), "same.crs");
    ASSERT_TRUE(asCourse.Loaded()) << asCourse.Refusal->what();
    EXPECT_EQ(asCourse.Course->Bytes(), text.Bytes()) << "the preparation changed the course";
    LineList converted = fromGpx.Converted.Lines(), again = asCourse.Converted.Lines();
    ASSERT_EQ(converted.size(), again.size());
    const std::size_t lastAltitude = fromGpx.Converted.Block_Line(fromGpx.Converted.Block_Count() - 1) + AltitudeOffset;
    converted.erase(converted.begin() + static_cast<std::ptrdiff_t>(lastAltitude));
    again.erase(again.begin() + static_cast<std::ptrdiff_t>(lastAltitude));
    EXPECT_EQ(again, converted);
    // Only what the conversion itself notes (course points matched to the track) follows
    // the notes of the GPX step.
    ASSERT_LE(asCourse.Notes.size(), fromGpx.Notes.size());
    EXPECT_TRUE(std::equal(asCourse.Notes.rbegin(), asCourse.Notes.rend(), fromGpx.Notes.rbegin()));
    for (const std::string& note : asCourse.Notes) EXPECT_THAT(note, StartsWith("Course point times matched"));
  }
}

TEST(GpxCourse, GpsbabelReadsTheConvertedCoursesBack) {
  const std::filesystem::path gpsbabel = test::Program_OnPath("gpsbabel");
  if (gpsbabel.empty()) GTEST_SKIP() << "gpsbabel is not installed";
  const test::TempFolder folder;
  for (const NamedGpx& gpx : Gpx_Fixtures()) {
    SCOPED_TRACE(gpx.Name);
    const LoadedCourse loaded = test::Load_Gpx(gpx.Text, gpx.Name);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    const std::string written = test::Written_Bytes(loaded.Converted);
    const std::string file = folder.Write("course.crs", written);
    const test::CourseRead course = test::Read_Course(written);

    // Its course points, as waypoints: name, notes and place.
    const test::ProgramRun points =
        test::Run_Program(gpsbabel, {"-i", "gtrnctr", "-f", file, "-o", "unicsv", "-F", "-"}, folder.path());
    ASSERT_EQ(points.Status, 0) << points.Err;
    std::vector<std::vector<std::string>> rows = test::Csv_Rows(points.Out);
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string> header = rows.front();
    // The field Name of Row; its columns depend on what the waypoints hold.
    const auto field = [&](const std::vector<std::string>& Row, const char* Name) {
      const auto at = static_cast<std::size_t>(std::find(header.begin(), header.end(), Name) - header.begin());
      return at < Row.size() ? Row[at] : std::string();
    };
    std::vector<std::vector<std::string>> cues;  // the rows after the lap's
    for (std::size_t r = 1; r < rows.size(); ++r)
      if (!field(rows[r], "Name").starts_with("LAP")) cues.push_back(rows[r]);
    ASSERT_EQ(cues.size(), course.Cues.size()) << points.Out;
    for (std::size_t c = 0; c < cues.size(); ++c) {
      const test::CueRead& cue = course.Cues[c];
      EXPECT_EQ(field(cues[c], "Name"), cue.Name);
      // The notes as the description (a column left out when every one is its name), the
      // name where there are none.
      if (std::find(header.begin(), header.end(), "Description") != header.end())
        EXPECT_EQ(field(cues[c], "Description"), cue.Notes.empty() ? cue.Name : cue.Notes);
      else
        EXPECT_EQ(cue.Notes, cue.Name);
      EXPECT_EQ(field(cues[c], "Symbol"), cue.Type);
      EXPECT_NEAR(std::stod(field(cues[c], "Latitude")), cue.At.Latitude, 1e-6);
      EXPECT_NEAR(std::stod(field(cues[c], "Longitude")), cue.At.Longitude, 1e-6);
    }

    // Its track, point by point.
    const test::ProgramRun track =
        test::Run_Program(gpsbabel, {"-t", "-i", "gtrnctr", "-f", file, "-o", "unicsv", "-F", "-"}, folder.path());
    ASSERT_EQ(track.Status, 0) << track.Err;
    rows = test::Csv_Rows(track.Out);
    ASSERT_EQ(rows.size(), course.Track.size() + 1);
    const std::vector<std::string> trackHeader = rows.front();
    const auto latitude =
        static_cast<std::size_t>(std::find(trackHeader.begin(), trackHeader.end(), "Latitude") - trackHeader.begin());
    ASSERT_LT(latitude, trackHeader.size()) << track.Out;
    for (std::size_t k = 0; k < course.Track.size(); ++k) {
      ASSERT_LT(latitude, rows[k + 1].size());
      EXPECT_NEAR(std::stod(rows[k + 1][latitude]), course.Track[k].Latitude, 1e-6);
    }
  }
}

TEST(GpxCourse, TheHandWrittenRoute) {
  const std::string gpx = test::Read_Bytes(test::Data_File("hand-route.gpx"));
  const LoadedCourse loaded = test::Load_Gpx(gpx, "hand-route.gpx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes,
              ElementsAre("Course made from the route \"Limmat loop\" of a GPX 1.1 file: 6 track points",
                          "Altitudes filled in for 2 track points",
                          "Times made from 2000-01-01T00:00:00Z at 11.6 km/h: the route's points have no times",
                          "4 waypoints placed on the track as course points",
                          "1 waypoint farther than 50 m from the track left out",
                          "Course point times matched to the track for 4 course points"));
  const test::CourseRead course = test::Read_Course(loaded.Course->Bytes());
  ASSERT_EQ(course.Track.size(), 6u);

  // The points without elevation lie between their neighbours', the others keep theirs.
  const std::vector<std::string> altitudes = test::Altitudes(loaded.Course->Lines());
  ASSERT_EQ(altitudes.size(), 6u);
  EXPECT_EQ(altitudes[0], "410");
  EXPECT_EQ(altitudes[2], "420");
  EXPECT_EQ(altitudes[5], "452.5");
  for (const std::size_t k : {std::size_t{1}, std::size_t{3}}) {
    const double filled = std::stod(altitudes[k]);
    EXPECT_GT(filled, std::stod(altitudes[k - 1]));
    EXPECT_LT(filled, std::stod(altitudes[k + 1]));
  }

  // The cues in the order of the route, whatever the order of the waypoints in the file: the
  // course keeps their whole names, the Training Center output shortens them (folded to
  // ASCII, cut on the text, escaped after) and numbers the repeated one.
  std::vector<std::string> names, types, notes;
  for (const test::CueRead& cue : course.Cues) {
    names.push_back(cue.Name);
    types.push_back(cue.Type);
    notes.push_back(cue.Notes);
  }
  EXPECT_THAT(names, ElementsAre("Zürich Höngg", "Water", "Café & Bäckerei", "Water"));
  EXPECT_THAT(types, ElementsAre("Summit", "Water", "Food", "Generic"));
  EXPECT_THAT(notes, ElementsAre("Zürich Höngg", "Water", "Café & Bäckerei", "Water"));
  EXPECT_THAT(std::string(loaded.Course->Bytes()), HasSubstr("<Name>Café &amp; Bäckerei</Name>"));
  const std::string written = test::Written_Bytes(loaded.Converted);
  names.clear();
  for (const test::CueRead& cue : test::Read_Course(written).Cues) names.push_back(cue.Name);
  EXPECT_THAT(names, ElementsAre("Zuric Hong", "Water", "Cafe Backe", "Water 2"));
  EXPECT_THAT(written, HasSubstr("<Name>Cafe Backe</Name>"));
}

TEST(GpxCourse, TheFourFormsOfGpxConvertAlike) {
  const std::string body =
      test::Waypoint_Elements({{"Hill", 500, 10, "Summit", ""}}) + test::Track_Element("Forms", {test::Spots(12, 85)});
  std::string first;
  for (const auto& [form, version] : {std::pair{GpxForm::Version11, "1.1"}, std::pair{GpxForm::Version10, "1.0"},
                                      std::pair{GpxForm::Prefixed, "1.1"}, std::pair{GpxForm::Bare, "1.1"}}) {
    SCOPED_TRACE(version);
    const LoadedCourse loaded = test::Load_Gpx(test::Gpx_Document(body, form), "forms.gpx");
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    ASSERT_FALSE(loaded.Notes.empty());
    EXPECT_EQ(loaded.Notes[0],
              "Course made from the track \"Forms\" of a GPX " + std::string(version) + " file: 12 track points");
    const std::string written = test::Written_Bytes(loaded.Converted);
    EXPECT_THAT(written, HasSubstr("<PointType>Summit</PointType>"));
    if (first.empty()) first = written;
    EXPECT_EQ(written, first);
  }
}

TEST(GpxCourse, TheFirstTrackWithPointsIsConvertedAndTheOthersCounted) {
  using test::Spots;
  struct Case {
    const char* What;
    std::string Body;
    double FirstMetres;  // where the converted track starts
    std::vector<std::string> Notes;
  };
  const std::vector<Case> cases = {
      {"two tracks and a route",
       test::Route_Element("R", Spots(4, 100, 0, 3000)) + test::Track_Element("A", {Spots(5, 80)}) +
           test::Track_Element("B", {Spots(5, 80, 0, 2000)}),
       0,
       {"Course made from the track \"A\" of a GPX 1.1 file: 5 track points",
        "1 more track and 1 route of the GPX left out"}},
      {"an empty track first",
       test::Track_Element("Empty", {{}}) + test::Track_Element("B", {Spots(5, 80, 0, 2000)}) +
           test::Track_Element("C", {Spots(5, 80, 0, 2500)}),
       2000,
       {"Course made from the track \"B\" of a GPX 1.1 file: 5 track points", "1 more track of the GPX left out"}},
      {"routes only",
       test::Route_Element("R1", Spots(4, 100, 0, 1000)) + test::Route_Element("R2", Spots(4, 100, 0, 3000)) +
           test::Route_Element("R3", Spots(4, 100, 0, 3500)),
       1000,
       {"Course made from the route \"R1\" of a GPX 1.1 file: 4 track points", "2 more routes of the GPX left out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse loaded = test::Load_Gpx(test::Gpx_Document(c.Body), "several.gpx");
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    ASSERT_GE(loaded.Notes.size(), c.Notes.size());
    EXPECT_EQ(std::vector<std::string>(loaded.Notes.begin(), loaded.Notes.begin() + 2), c.Notes);
    const test::CourseRead course = test::Read_Course(loaded.Course->Bytes());
    ASSERT_FALSE(course.Track.empty());
    const auto [latitude, longitude] = test::Position_Along(c.FirstMetres, test::CircleRadius);
    EXPECT_NEAR(course.Track.front().Latitude, latitude, 1e-7);
    EXPECT_NEAR(course.Track.front().Longitude, longitude, 1e-7);
  }
}

TEST(GpxCourse, TheGpxTimesAreKeptWhenEveryPointHasOneAndTheyRunForward) {
  const auto timed = [](const std::vector<std::string>& Times) {
    std::vector<GpxSpot> spots = test::Spots(static_cast<int>(Times.size()), 70);
    for (std::size_t k = 0; k < Times.size(); ++k) spots[k].Time = Times[k];
    return test::Gpx_Document(test::Track_Element("T", {spots}));
  };
  struct Case {
    const char* What;
    std::vector<std::string> Times;
    std::string Note;  // the note on the times
  };
  const std::vector<Case> cases = {
      {"forward",
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:07Z", "2024-05-01T10:00:14Z", "2024-05-01T10:00:21Z"},
       "Times taken from the GPX"},
      {"standing still, in fractions of seconds and another zone",
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z", "2024-05-01T12:00:06.6+02:00", "2024-05-01T10:00:13Z"},
       "Times taken from the GPX"},
      {"one missing",
       {"2024-05-01T10:00:00Z", "", "2024-05-01T10:00:14Z", "2024-05-01T10:00:21Z"},
       "Times made from 2000-01-01T00:00:00Z at 11.6 km/h: 1 of the track's 4 points has no time"},
      {"none", {"", "", "", ""}, "Times made from 2000-01-01T00:00:00Z at 11.6 km/h: the track's points have no times"},
      {"backwards",
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:07Z", "2024-05-01T10:00:06Z", "2024-05-01T10:00:21Z"},
       "Times made from 2000-01-01T00:00:00Z at 11.6 km/h: the track's times go backwards at line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string gpx = timed(c.Times);
    const LoadedCourse loaded = test::Load_Gpx(gpx, "times.gpx");
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    std::string note;
    for (const std::string& n : loaded.Notes)
      if (n.starts_with("Times ")) note = n;
    const bool taken = c.Note.starts_with("Times taken");
    if (c.Note.ends_with("line "))
      EXPECT_EQ(note, c.Note + std::to_string(test::Line_Holding(gpx, "<trkpt", 3)));
    else
      EXPECT_EQ(note, c.Note);

    const std::vector<std::string> times = test::Times(loaded.Course->Lines());
    ASSERT_EQ(times.size(), c.Times.size());
    for (std::size_t k = 0; k < times.size(); ++k) {
      if (taken) {
        // As the GPX has it, to the second.
        EXPECT_EQ(Read_SerialTime(times[k]), Written_SerialTime(*Read_SerialTime(c.Times[k]))) << k;
      } else {
        EXPECT_THAT(times[k], StartsWith("2000-01-01T")) << k;
      }
    }
  }
}

TEST(GpxCourse, MadeTimesStartAtTheStartGivenOrTheFilesOwnTime) {
  const std::string track = test::Track_Element("S", {test::Spots(6, 70)});
  struct Case {
    const char* What;
    std::string Gpx;
    std::optional<std::string> Start;  // --start
    const char* First;                 // the first track point's time
  };
  const std::vector<Case> cases = {
      {"nothing", test::Gpx_Document(track), std::nullopt, "2000-01-01T00:00:00Z"},
      {"the metadata of GPX 1.1",
       test::Gpx_Document("  <metadata><time>2023-07-14T06:30:00Z</time></metadata>\n" + track), std::nullopt,
       "2023-07-14T06:30:00Z"},
      {"the time of GPX 1.0", test::Gpx_Document("  <time>2021-03-02T11:00:00Z</time>\n" + track, GpxForm::Version10),
       std::nullopt, "2021-03-02T11:00:00Z"},
      {"given over the file's",
       test::Gpx_Document("  <metadata><time>2023-07-14T06:30:00Z</time></metadata>\n" + track), "2025-06-01T08:00:00Z",
       "2025-06-01T08:00:00Z"},
      {"given in another zone, with a fraction", test::Gpx_Document(track), "2025-06-01T10:00:00.6+02:00",
       "2025-06-01T08:00:01Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    LoadOptions options;
    if (c.Start) options.Start = Read_SerialTime(*c.Start);
    const LoadedCourse loaded = test::Load_Gpx(c.Gpx, "start.gpx", options);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    const std::vector<std::string> times = test::Times(loaded.Course->Lines());
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), c.First);
    EXPECT_EQ(test::Times(loaded.Converted.Lines()).front(), c.First);
  }
}

// Made times take whole seconds per step of the converted track, at the pace asked for: the
// time pass runs at that pace too, so it leaves them as they are, also where a step takes
// longer than its limit (at 5 km/h, 36 s for 50 m). Only a course made at another pace than
// the pass's is re-timed.
TEST(GpxCourse, MadeTimesFollowTheSpeedAndTheTimePassLeavesThemAtItsPace) {
  std::vector<GpxSpot> spots = test::Spots(25, 70);
  // A long step of 470 m, which densification cuts into 10 parts.
  for (std::size_t k = 10; k < spots.size(); ++k) spots[k].Metres += 400;
  const std::string gpx = test::Gpx_Document(test::Track_Element("Pace", {spots}));
  for (const std::optional<double> kmh :
       {std::optional<double>(), std::optional<double>(25), std::optional<double>(5)}) {
    SCOPED_TRACE(kmh ? std::to_string(*kmh) + " km/h" : "the time pass's pace");
    LoadOptions options;
    options.SpeedKmh = kmh;
    const LoadedCourse loaded = test::Load_Gpx(gpx, "pace.gpx", options);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();

    // Each point of the course as made stands at its distance at the speed from the start,
    // to the second it is rounded to: no rounding adds up along the track.
    const double secondsPerMetre = kmh ? 3.6 / *kmh : PaceDaysPerMeter * SecondsPerDay;
    const TrackPointTable& track = loaded.TrackPoints;
    const double start = track[0].Point.Time;
    for (std::size_t k = 1; k < track.size(); ++k)
      EXPECT_NEAR((track[k].Point.Time - start) * SecondsPerDay, track[k].Point.DistanceMeters * secondsPerMetre,
                  0.5 + 1e-6)
          << "point " << k;

    // The time pass at the same pace keeps every converted block there too, within a second
    // (an inserted point between two made times may take the other second), and the course
    // lasts its length at the speed.
    NullServices services;
    const ConvertedCourse densified = Insert_TrackPoints(loaded.Course, loaded.TrackPoints, services);
    ASSERT_EQ(densified.Block_Count(), loaded.Converted.Block_Count());
    const ConvertedCourse& converted = loaded.Converted;
    for (std::size_t b = 0; b < converted.Block_Count(); ++b)
      EXPECT_NEAR((converted.Block(b).Time - start) * SecondsPerDay,
                  converted.Block(b).DistanceMeters * secondsPerMetre, 1 + 1e-6)
          << "block " << b;
    const TrackPointData& last = converted.Block(converted.Block_Count() - 1);
    EXPECT_EQ(last.Time, track.back().Point.Time);
    const auto changed = [&](const ConvertedCourse& Converted) {
      std::size_t count = 0;
      for (std::size_t b = 0; b < densified.Block_Count(); ++b)
        count += densified.Block(b).Time != Converted.Block(b).Time ? 1 : 0;
      return count;
    };
    // At the pass's own pace, the course made at 5 km/h is re-timed.
    if (kmh && *kmh < 8) {
      ConvertedCourse atOwnPace = densified;
      Correct_TrackPointTimes(atOwnPace);
      EXPECT_GT(changed(atOwnPace), 0u);
    }
  }
}

// Points far closer than a second apart at the speed, or a few seconds apart: the course
// lasts its length at the speed (within 1 %, and within a second), with its lap total too.
// Made in whole seconds per step before, 2,000 points 0.47 m apart lasted 0:00:00 and points
// 11 m apart came out 1 % to 14 % off.
TEST(GpxCourse, DenseRoutesWithoutTimesLastTheirLengthAtTheSpeed) {
  for (const double step : {0.47, 11.0}) {
    const std::string gpx = test::Gpx_Document(test::Track_Element("Dense", {test::Spots(2000, step)}));
    for (const std::optional<double> kmh :
         {std::optional<double>(), std::optional<double>(5), std::optional<double>(20), std::optional<double>(33)}) {
      SCOPED_TRACE(std::to_string(step) + " m apart at " + (kmh ? std::to_string(*kmh) : std::string("11.6")) +
                   " km/h");
      LoadOptions options;
      options.SpeedKmh = kmh;
      const LoadedCourse loaded = test::Load_Gpx(gpx, "dense.gpx", options);
      ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
      const ConvertedCourse& converted = loaded.Converted;
      const TrackPointData& first = converted.Block(0);
      const TrackPointData& last = converted.Block(converted.Block_Count() - 1);
      const double expected = (last.DistanceMeters - first.DistanceMeters) * 3.6 / kmh.value_or(3.6 / 0.31104);
      const double seconds = (last.Time - first.Time) * SecondsPerDay;
      EXPECT_NEAR(seconds, expected, std::min(1.0, expected / 100));
      const LineList lines = converted.Lines();
      const auto lap = std::find_if(lines.begin(), lines.end(), [](const std::string& Line) {
        return Line.find("<TotalTimeSeconds>") != std::string::npos;
      });
      ASSERT_NE(lap, lines.end());
      EXPECT_NEAR(*Read_Number(Get_TagValue(*lap, "<TotalTimeSeconds>", "</TotalTimeSeconds>")), expected, 1);
    }
  }
}

// A time before 1900 is none: the track's times are made, and none of the converted course
// lies before 1900 (taken as they were, the first point's 1850 stood before the rest).
TEST(GpxCourse, ATimeBefore1900CountsAsNone) {
  std::vector<GpxSpot> spots = test::Spots(20, 40, 8);
  spots[0].Time = "1850-06-01T08:00:00Z";
  const LoadedCourse loaded =
      test::Load_Gpx(test::Gpx_Document(test::Track_Element("Early", {spots})), "early.gpx", LoadOptions());
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes,
              ::testing::Contains(::testing::HasSubstr(
                  "Times made from 2000-01-01T00:00:00Z at 11.6 km/h: 1 of the track's 20 points has no time")));
  for (std::size_t b = 0; b < loaded.Converted.Block_Count(); ++b)
    EXPECT_GE(loaded.Converted.Block(b).Time, *Read_SerialTime("2000-01-01T00:00:00Z")) << "block " << b;
}

TEST(GpxCourse, TheCourseNameComesFromTheTrackOrTheFile) {
  struct Case {
    const char* TrackName;  // as written in the GPX
    const char* File;
    const char* Name;  // in the course
    bool Cut;          // noted as cut
  };
  const Case cases[] = {
      {"Evening ride", "a.gpx", "Evening ride", false},
      {"", "Uetliberg loop.gpx", "Uetliberg loop", false},
      {"", "", "Course", false},
      {"  Fifteen \n chars  ", "a.gpx", "Fifteen chars", false},
      {"Tour du Léman et Genève", "a.gpx", "Tour du Léman e", true},
      {"Ride around the lake", "a.gpx", "Ride around the", true},
      {"Rock &amp; Roll", "a.gpx", "Rock &amp; Roll", false},
      {"", "A name longer than fifteen.gpx", "A name longer t", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File + std::string(": ") + c.TrackName);
    const LoadedCourse loaded =
        test::Load_Gpx(test::Gpx_Document(test::Track_Element(c.TrackName, {test::Spots(3, 60)})), c.File);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    // The course keeps the whole name; the Training Center output cuts it.
    EXPECT_THAT(test::Written_Bytes(loaded.Converted), HasSubstr("<Name>" + std::string(c.Name) + "</Name>"));
    if (c.Cut) {
      EXPECT_THAT(std::string(loaded.Course->Bytes()), Not(HasSubstr("<Name>" + std::string(c.Name) + "</Name>")));
    }
    const bool noted = std::any_of(loaded.Notes.begin(), loaded.Notes.end(),
                                   [](const std::string& Note) { return Note.starts_with("Course name cut"); });
    EXPECT_EQ(noted, c.Cut);
  }
}

TEST(GpxCourse, WaypointsBecomeCoursePointsInTheOrderOfTheTrack) {
  std::vector<GpxMark> sample = Sample_Marks();
  sample.push_back({"Just too far", 700, 52, "", ""});
  const std::string marks = test::Waypoint_Elements(sample);
  const LoadedCourse loaded =
      test::Load_Gpx(test::Gpx_Document(marks + test::Track_Element("Cues", {test::Spots(40, 60, 6)})), "cues.gpx");
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  const test::CourseRead course = test::Read_Course(test::Written_Bytes(loaded.Converted));
  std::vector<std::string> names, types, notes;
  for (const test::CueRead& cue : course.Cues) {
    names.push_back(cue.Name);
    types.push_back(cue.Type);
    notes.push_back(cue.Notes);
  }
  EXPECT_THAT(names, ElementsAre("Water", "Point", "Somme Forc", "Water 2", "Oresun bro", "Strasse", "Water 3"));
  // The second "Water" has Garmin's symbol "Drinking Water".
  EXPECT_THAT(types, ElementsAre("Water", "Generic", "Summit", "Water", "First Aid", "Left", "Water"));
  EXPECT_THAT(notes,
              ElementsAre("Water", "", "Sommet du Col de la Forclaz", "Water", "Øresund bro", "Straße", "Water"));
  EXPECT_THAT(loaded.Notes, ::testing::Contains("7 waypoints placed on the track as course points"));
  EXPECT_THAT(loaded.Notes, ::testing::Contains("2 waypoints farther than 50 m from the track left out"));
}

TEST(GpxCourse, WhatGivesNoCourseIsRefusedWithTheReason) {
  const std::string good = "<trkpt lat=\"47.1\" lon=\"8.1\"></trkpt>";
  // A track of one segment whose points (one line or more) start at line 5.
  const auto trackBody = [](const std::string& Points) {
    return "  <trk>\n    <trkseg>\n      " + Points + "\n    </trkseg>\n  </trk>\n";
  };
  const auto track = [&](const std::string& Points) { return test::Gpx_Document(trackBody(Points)); };
  struct Case {
    const char* What;
    std::string Gpx;
    LoadOptions Options;
    long long Line;
    std::string Reason;
  };
  const std::string noPoint = "has no track point with a position: not a course to convert";
  LoadOptions tooFast;
  tooFast.SpeedKmh = 120;
  const std::vector<Case> cases = {
      {"nothing", test::Gpx_Document(""), LoadOptions(), 0, noPoint},
      {"only waypoints", test::Gpx_Document(test::Waypoint_Elements({{"A", 0, 0, "", ""}, {"B", 100, 0, "", ""}})),
       LoadOptions(), 0, noPoint},
      {"an empty track", test::Gpx_Document(test::Track_Element("Empty", {{}})), LoadOptions(), 0, noPoint},
      {"points at longitude 0", track("<trkpt lat=\"51.48\" lon=\"0\"></trkpt>"), LoadOptions(), 0, noPoint},
      // At the end tag that closes what is not open: "</trkseg>" on line 7.
      {"broken XML", track(good + "\n      <trkpt lat=\"47.2\" lon=\"8.2\">"), LoadOptions(), 7,
       "not well-formed XML at column 7: Start-end tags mismatch"},
      {"a latitude with a comma", track(good + "\n      <trkpt lat=\"47,2\" lon=\"8.2\"/>"), LoadOptions(), 6,
       "<trkpt> lat value \"47,2\" is not a number"},
      {"a latitude beyond the pole", track("<trkpt lat=\"90.5\" lon=\"8.2\"/>"), LoadOptions(), 5,
       "<trkpt> lat value 90.5 lies outside -90..90 degrees"},
      {"no longitude", track("<trkpt lat=\"47.5\"/>"), LoadOptions(), 5, "<trkpt> has no \"lon\""},
      {"a time that is none", track(good + "<trkpt lat=\"47.5\" lon=\"8\"><time>31.02.2024</time></trkpt>"),
       LoadOptions(), 5, "<time> value \"31.02.2024\" is not a valid time"},
      {"a waypoint without a number", test::Gpx_Document("  <wpt lat=\"x\" lon=\"8\"/>\n" + trackBody(good)),
       LoadOptions(), 3, "<wpt> lat value \"x\" is not a number"},
      {"a speed too high", track(good), tooFast, 0,
       "the speed for the route's times must lie above 0 and at most 100 km/h, not 120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse loaded = test::Load_Gpx(c.Gpx, "bad.gpx", c.Options);
    ASSERT_FALSE(loaded.Loaded());
    EXPECT_EQ(loaded.Refusal->reason(), c.Reason);
    EXPECT_EQ(loaded.Refusal->line(), c.Line);
    EXPECT_EQ(loaded.Refusal->path(), "bad.gpx");
    EXPECT_EQ(loaded.Converted.Block_Count(), 0u);
  }
}

}  // namespace
}  // namespace korvelin
