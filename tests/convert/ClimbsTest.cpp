// Climbs found on profiles and converted courses: made-up profiles with the climbs a rider
// sees in them, the category thresholds at their edges, the names of their course points, a
// real course's climbs against a reference file, and --climbs' course points in both formats,
// a planner's col at a top keeping its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/ClimbPoints.h"
#include "convert/Climbs.h"
#include "convert/ConvertedOutput.h"
#include "convert/CourseSummary.h"
#include "convert/Load.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/fit/FitReader.h"
#include "support/ClimbingCourse.h"
#include "support/CourseBuilder.h"
#include "support/ReferenceFile.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

// A stretch of a made-up profile: its length in metres and its grade in per cent.
struct Stretch {
  double Length;
  double Grade;
};

// The profile of Stretches from 100 m up, a point every 10 m; Wobble metres are added and taken
// away at every other point (noise).
std::vector<HeightPoint> Profile_Of(const std::vector<Stretch>& Stretches, double Wobble = 0) {
  std::vector<HeightPoint> profile{{0, 100}};
  double distance = 0, altitude = 100;
  for (const Stretch& s : Stretches) {
    for (double done = 0; done + 1e-9 < s.Length; done += 10) {
      const double step = std::min(10.0, s.Length - done);
      distance += step;
      altitude += step * s.Grade / 100;
      profile.push_back({distance, altitude});
    }
  }
  if (Wobble != 0)
    for (std::size_t k = 0; k < profile.size(); ++k) profile[k].Altitude += k % 2 == 0 ? Wobble : -Wobble;
  return profile;
}

struct ExpectedClimb {
  double Start, Top, Gain;
  ClimbCategory Category;
};

struct ProfileCase {
  const char* What;
  std::vector<Stretch> Stretches;
  double Wobble;
  std::vector<ExpectedClimb> Climbs;
};

TEST(Climbs, MadeUpProfilesGiveTheClimbsARiderSees) {
  const std::vector<ProfileCase> cases = {
      {"one climb", {{1000, 0}, {5000, 6}, {1000, 0}}, 0, {{1000, 6000, 300, ClimbCategory::Third}}},
      {"two climbs with a dip between",
       {{3000, 5}, {1000, -5}, {4000, 5}},
       0,
       {{0, 3000, 150, ClimbCategory::Fourth}, {4000, 8000, 200, ClimbCategory::Third}}},
      {"a short dip inside a long climb",
       {{5000, 6}, {300, -4}, {5000, 6}},
       0,
       {{0, 10300, 588, ClimbCategory::Second}}},
      {"a long false flat", {{20000, 1.5}}, 0, {}},
      {"a descent only", {{10000, -5}}, 0, {}},
      {"noise on a flat", {{10000, 0}}, 2, {}},
      {"a gentle approach is not the climb", {{5000, 1}, {3000, 8}}, 0, {{5000, 8000, 240, ClimbCategory::Third}}},
      {"a top that flattens out too much is left", {{5000, 6}, {10000, 1}}, 0, {{0, 5000, 300, ClimbCategory::Third}}},
      {"a long flat between two climbs parts them",
       {{2000, 5}, {3000, 0}, {2000, 5}},
       0,
       {{0, 2000, 100, ClimbCategory::Fourth}, {5000, 7000, 100, ClimbCategory::Fourth}}},
      {"an Alpine pass", {{2000, 0}, {18000, 6.5}, {2000, -6}}, 0, {{2000, 20000, 1170, ClimbCategory::Hors}}},
      {"a short steep ramp", {{490, 10}}, 0, {}},
      {"exactly 3 % over exactly 500 m", {{500, 3}, {500, -3}}, 0, {{0, 500, 15, ClimbCategory::None}}},
      {"just below 3 %", {{2000, 2.9}}, 0, {}},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::vector<HeightPoint> profile = Profile_Of(c.Stretches, c.Wobble);
    const std::vector<Climb> climbs = Find_ProfileClimbs(profile);
    ASSERT_EQ(climbs.size(), c.Climbs.size());
    for (std::size_t k = 0; k < climbs.size(); ++k) {
      EXPECT_NEAR(climbs[k].StartDistance, c.Climbs[k].Start, 1e-6) << k;
      EXPECT_NEAR(climbs[k].TopDistance, c.Climbs[k].Top, 1e-6) << k;
      EXPECT_NEAR(climbs[k].Gain, c.Climbs[k].Gain, 1e-6) << k;
      EXPECT_EQ(climbs[k].Category, c.Climbs[k].Category) << k;
      EXPECT_DOUBLE_EQ(climbs[k].Length, climbs[k].TopDistance - climbs[k].StartDistance);
      EXPECT_NEAR(climbs[k].AverageGrade, climbs[k].Gain / climbs[k].Length * 100, 1e-9);
      EXPECT_EQ(profile[climbs[k].Start].Distance, climbs[k].StartDistance);
      EXPECT_EQ(profile[climbs[k].Top].Distance, climbs[k].TopDistance);
    }
  }
}

TEST(Climbs, SteepestGradeIsTheSteepest100Metres) {
  // 2 km at 5 % with 150 m at 12 % in it: the steepest 100 m lie wholly in the ramp.
  const std::vector<Climb> climbs = Find_ProfileClimbs(Profile_Of({{1000, 5}, {150, 12}, {850, 5}}));
  ASSERT_EQ(climbs.size(), 1U);
  EXPECT_NEAR(climbs[0].SteepestGrade, 12, 1e-9);
  // Even grade: the steepest is the average; a ramp of 50 m at 15 % reaches 10 % over 100 m.
  EXPECT_NEAR(Find_ProfileClimbs(Profile_Of({{2000, 4}}))[0].SteepestGrade, 4, 1e-9);
  EXPECT_NEAR(Find_ProfileClimbs(Profile_Of({{1000, 5}, {50, 15}, {1000, 5}}))[0].SteepestGrade, 10, 1e-9);
}

TEST(Climbs, AStepBackInDistanceStartsTheProfileAgain) {
  // Two rides of 2 km at 5 %, the second's distances from 0 again: two climbs, none across.
  std::vector<HeightPoint> profile = Profile_Of({{2000, 5}});
  const std::vector<HeightPoint> second = Profile_Of({{2000, 5}});
  profile.insert(profile.end(), second.begin(), second.end());
  const std::vector<Climb> climbs = Find_ProfileClimbs(profile);
  ASSERT_EQ(climbs.size(), 2U);
  EXPECT_NEAR(climbs[1].Gain, 100, 1e-9);
  EXPECT_EQ(Find_ProfileClimbs(std::vector<HeightPoint>{}).size(), 0U);
  EXPECT_EQ(Find_ProfileClimbs(std::vector<HeightPoint>{{0, 5}}).size(), 0U);
}

TEST(Climbs, CategoriesStartAtTheirThresholds) {
  // Length times grade in per cent: 1 km rising G metres scores 100 G.
  const struct {
    double Gain;
    ClimbCategory Category;
  } cases[] = {
      {79.99, ClimbCategory::None},    {80, ClimbCategory::Fourth},    {159.99, ClimbCategory::Fourth},
      {160, ClimbCategory::Third},     {319.99, ClimbCategory::Third}, {320, ClimbCategory::Second},
      {639.99, ClimbCategory::Second}, {640, ClimbCategory::First},    {799.99, ClimbCategory::First},
      {800, ClimbCategory::Hors},
  };
  for (const auto& c : cases) EXPECT_EQ(Climb_CategoryOf(1000, c.Gain), c.Category) << c.Gain;
  // The score alone decides: 16 km at 5 % is 80,000 as 8 km at 10 % is.
  EXPECT_EQ(Climb_CategoryOf(16000, 800), ClimbCategory::Hors);
  EXPECT_EQ(Climb_CategoryOf(0, 800), ClimbCategory::None);
  // Through the finder: a climb of exactly 80 m (and one just short of it) over 2 km.
  EXPECT_EQ(Find_ProfileClimbs(Profile_Of({{2000, 4}}))[0].Category, ClimbCategory::Fourth);
  EXPECT_EQ(Find_ProfileClimbs(Profile_Of({{2000, 3.995}}))[0].Category, ClimbCategory::None);
  EXPECT_EQ(Category_PointType(ClimbCategory::Hors), "Hors Category");
  EXPECT_EQ(Category_PointType(ClimbCategory::Fourth), "4th Category");
  EXPECT_EQ(Category_PointType(ClimbCategory::None), "");
}

TEST(Climbs, NamesSayCategoryLengthAndGradeInTenCharacters) {
  const auto named = [](double Length, double Gain) {
    Climb climb;
    climb.Length = Length;
    climb.Gain = Gain;
    climb.AverageGrade = Gain / Length * 100;
    climb.Category = Climb_CategoryOf(Length, Gain);
    return Climb_PointName(climb);
  };
  EXPECT_EQ(named(18000, 1080), "HC 18km 6%");
  EXPECT_EQ(named(9500, 855), "HC 10km 9%");
  EXPECT_EQ(named(7200, 650), "Cat1 7.2km");
  EXPECT_EQ(named(12400, 400), "Cat2 12km");
  EXPECT_EQ(named(800, 90), "Cat4 0.8km");
  EXPECT_EQ(named(600, 20), "");
  for (const double length : {600.0, 1000.0, 9999.0, 10000.0, 99999.0, 250000.0})
    for (const double grade : {3.0, 9.6, 25.0}) EXPECT_LE(named(length, length * grade / 100).size(), ClimbNameLength);
}

// The course points of a converted course's lines: name and type.
std::vector<std::pair<std::string, std::string>> Course_Points(const std::vector<std::string>& Lines) {
  std::vector<std::pair<std::string, std::string>> points;
  bool in = false;
  for (const std::string& line : Lines) {
    if (Contains_NoCase(line, "<CoursePoint>")) {
      in = true;
      points.emplace_back();
    }
    if (!in) continue;
    if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>"); !v.empty()) points.back().first = v;
    if (const std::string_view v = Get_TagValue(line, "<PointType>", "</PointType>"); !v.empty())
      points.back().second = v;
    if (Contains_NoCase(line, "</CoursePoint>")) in = false;
  }
  return points;
}

TEST(ClimbPoints, ClimbsGetCoursePointsAndAPlannersColKeepsItsName) {
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  const LoadedCourse plain = Load_CourseBytes(test::Climbing_Course(), "climbs.crs", services);
  const LoadedCourse marked = Load_CourseBytes(test::Climbing_Course(), "climbs.crs", services, options);
  ASSERT_TRUE(plain.Loaded() && marked.Loaded());
  EXPECT_FALSE(plain.Climbs);
  ASSERT_TRUE(marked.Climbs);
  ASSERT_EQ(marked.Climbs->size(), 2U);
  EXPECT_EQ((*marked.Climbs)[0].Category, ClimbCategory::Second);
  EXPECT_EQ((*marked.Climbs)[1].Category, ClimbCategory::Fourth);
  // The col keeps its name and takes the first climb's type; the second climb's top gets a
  // course point of its own, after the planner's; the turn is left as it is.
  // The course keeps the col's whole name; the Training Center output writes it within 10
  // characters.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Turn", "Left"}, {"Col de Braus", "2nd Category"}, {Climb_PointName((*marked.Climbs)[1]), "4th Category"}};
  std::vector<std::string> kept;
  for (const ConvertedCourse::Piece& piece : marked.Converted.Pieces())
    if (!piece.Blocks)
      for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k)
        kept.emplace_back(marked.Converted.Kept_Line(k));
  EXPECT_EQ(Course_Points(kept), expected);
  const std::vector<std::string> lines = marked.Converted.Lines();
  std::vector<std::pair<std::string, std::string>> inTheOutput = expected;
  inTheOutput[1].first = "Col Braus";
  EXPECT_EQ(Course_Points(lines), inTheOutput);
  EXPECT_TRUE(Climb_PointName((*marked.Climbs)[1]).starts_with("Cat4 2.")) << Climb_PointName((*marked.Climbs)[1]);
  EXPECT_EQ(Course_Points(plain.Converted.Lines()),
            (std::vector<std::pair<std::string, std::string>>{{"Turn", "Left"}, {"Col Braus", "Generic"}}));
  ASSERT_EQ(marked.Notes.size(), plain.Notes.size() + 2);
  EXPECT_EQ(marked.Notes[marked.Notes.size() - 2], "Course point made at the top of 1 climb");
  EXPECT_EQ(marked.Notes.back(), "Climb type given to 1 course point of the course's own at a climb's top");
  // The made point stands at its top's place and time on the converted track, and only it is
  // new: the converted course is the plain one with its lines added.
  const TrackPointData& top = marked.Converted.Block((*marked.Climbs)[1].Top);
  const std::string text = [&] {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }();
  EXPECT_NE(text.find("<Time>" + *Write_SerialTime(top.Time) + "</Time>"), std::string::npos);
  EXPECT_NE(text.find("<LatitudeDegrees>" + Write_Number(top.LatitudeDegrees) + "</LatitudeDegrees>"),
            std::string::npos);
  EXPECT_EQ(lines.size(), plain.Converted.Lines().size() + 10);
  EXPECT_EQ(marked.Converted.Block_Line(marked.Converted.Block_Count() - 1),
            plain.Converted.Block_Line(plain.Converted.Block_Count() - 1));

  // Both formats carry them: the Training Center file as its lines say, the FIT file read back.
  test::TempFolder folder;
  const std::string crs = (folder.path() / "climbs.crs").string();
  const std::string fit = (folder.path() / "climbs.fit").string();
  EXPECT_GT(Write_ConvertedCourseTo(marked, CourseFormat::TrainingCenter, crs, services).TrackPointCount, 0);
  EXPECT_GT(Write_ConvertedCourseTo(marked, CourseFormat::Fit, fit, services).TrackPointCount, 0);
  std::string written = test::Read_Bytes(crs);
  EXPECT_NE(written.find("        <PointType>4th Category</PointType>\r\n        <Notes>4th Category climb: 2."),
            std::string::npos);
  EXPECT_NE(written.find("      </CoursePoint>\r\n    </Course>"), std::string::npos);
  const RouteFile read = Read_FitFile(test::Read_Bytes(fit));
  ASSERT_EQ(read.Waypoints.size(), 3U);
  EXPECT_EQ(read.Waypoints[1].Name, "Col de Braus");
  EXPECT_EQ(read.Waypoints[1].Type, "2nd Category");
  EXPECT_EQ(read.Waypoints[2].Name, Climb_PointName((*marked.Climbs)[1]));
  EXPECT_EQ(read.Waypoints[2].Type, "4th Category");

  // The summary counts them and gives one line each, also in JSON.
  const std::vector<std::string> summary = Summary_Lines(Summarize_Course(marked));
  ASSERT_GE(summary.size(), 3U);
  EXPECT_EQ(summary[summary.size() - 3], "climbs: 2 (1 2nd Category, 1 4th Category)");
  EXPECT_TRUE(summary.back().starts_with("climb at ")) << summary.back();
  EXPECT_NE(Summary_Json(Summarize_Course(marked)).find(",\"climbs\":[{\"category\":\"2nd Category\""),
            std::string::npos);
  EXPECT_EQ(Summary_Json(Summarize_Course(plain)).find("climbs"), std::string::npos);
}

TEST(ClimbPoints, ACourseWithoutClimbsIsLeftAsItIs) {
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  std::vector<test::BuiltPoint> points;
  for (int i = 0; i < 400; ++i)
    points.push_back({"", std::to_string(44.0 + i * 1e-4), "7.2", std::to_string(100 + i % 3), ""});
  const std::string course = test::CourseBuilder().Points(points).Text();
  const LoadedCourse plain = Load_CourseBytes(course, "flat.crs", services);
  const LoadedCourse marked = Load_CourseBytes(course, "flat.crs", services, options);
  ASSERT_TRUE(marked.Climbs);
  EXPECT_TRUE(marked.Climbs->empty());
  EXPECT_EQ(marked.Converted.Lines(), plain.Converted.Lines());
  EXPECT_EQ(marked.Notes, plain.Notes);
}

TEST(ClimbPoints, AFileOfTwoCoursesGetsNoNewPointButItsColTyped) {
  // The same course twice in one file: where new points would go is not sure, so none is
  // made, and a note says so; the planner's cols take their climbs' types all the same.
  std::string text = test::Climbing_Course();
  const std::size_t open = text.find("    <Course>");
  const std::size_t close = text.find("    </Course>\r\n") + 15;
  text.insert(close, text.substr(open, close - open));
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  const LoadedCourse loaded = Load_CourseBytes(text, "two.crs", services, options);
  ASSERT_TRUE(loaded.Loaded());
  ASSERT_TRUE(loaded.Climbs);
  EXPECT_EQ(loaded.Climbs->size(), 4U);
  const std::vector<std::pair<std::string, std::string>> points = Course_Points(loaded.Converted.Lines());
  ASSERT_EQ(points.size(), 4U);
  // The names of the file's course points are written distinct within 10 characters.
  EXPECT_EQ(points[1], (std::pair<std::string, std::string>{"Col Braus", "2nd Category"}));
  // The second course's own col, at its own first climb's top.
  EXPECT_EQ(points[3], (std::pair<std::string, std::string>{"Col Brau 2", "2nd Category"}));
  EXPECT_NE(std::find(loaded.Notes.begin(), loaded.Notes.end(),
                      "No course point made at the climbs' tops: the course gives them no place (more than one "
                      "course, or several elements on a line where they would go)"),
            loaded.Notes.end());
}

// The climbs of real courses, as the summary lines give them.
TEST(ClimbsReference, RealCoursesClimbs) {
  KORVELIN_NEEDS_SHARED_COURSES();
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  std::string text;
  for (const char* name : {"gtc-course-thursride.tcx", "alltrails-brighton-beach.tcx", "course-blumberg.tcx"}) {
    const LoadedCourse loaded = Load_Course(test::Shared_Course(name).string(), services, options);
    ASSERT_TRUE(loaded.Loaded()) << name;
    text += std::string(name) + "\n";
    const std::vector<std::string> lines = Summary_Lines(Summarize_Course(loaded));
    for (const std::string& line : lines)
      if (line.starts_with("climb")) text += "  " + line + "\n";
    for (const Climb& climb : *loaded.Climbs)
      if (climb.Category != ClimbCategory::None) text += "  point: " + Climb_PointName(climb) + "\n";
  }
  test::Expect_SameAsReference("climbs-real-courses.txt", text);
}

}  // namespace
}  // namespace korvelin
