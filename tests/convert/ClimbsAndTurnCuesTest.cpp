// --climbs and --turn-cues on one course: the points of both passes in one converted course,
// each set as it is alone, the rest of the course as without them, and both outputs sound
// (the Training Center XML well-formed with its points inside the course, the FIT course
// sound with every point at its distance, and read back with the same types).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/CourseOperations.h"
#include "convert/Load.h"
#include "course/TagAccess.h"
#include "format/fit/FitCourseChecks.h"
#include "format/fit/FitCourseWriter.h"
#include "support/ClimbingTurnsRoute.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

LoadOptions Options_With(bool Climbs, bool TurnCues, double Lead = 0) {
  LoadOptions options;
  options.Climbs = Climbs;
  options.TurnCues = TurnCues;
  options.CueLeadMetres = Lead;
  return options;
}

LoadedCourse Load_With(bool Climbs, bool TurnCues) {
  NullServices services;
  return Load_CourseBytes(test::Climbing_TurnsRoute(), "col.gpx", services, Options_With(Climbs, TurnCues));
}

// A written course's "<CoursePoint>" elements, each its lines as written, and the course
// without them.
struct Split {
  std::vector<std::string> Points;
  std::string Rest;
};
Split Split_Points(const std::string& Text) {
  Split split;
  std::size_t from = 0;
  for (std::size_t at; (at = Text.find("      <CoursePoint>\r\n", from)) != std::string::npos;) {
    const std::size_t end = Text.find("</CoursePoint>\r\n", at) + 16;
    split.Rest += Text.substr(from, at - from);
    split.Points.push_back(Text.substr(at, end - at));
    from = end;
  }
  split.Rest += Text.substr(from);
  return split;
}

std::vector<std::string> Types_Of(const std::vector<std::string>& Points) {
  std::vector<std::string> types;
  for (const std::string& point : Points) types.emplace_back(Get_TagValue(point, "<PointType>", "</PointType>"));
  return types;
}

bool Has_Note(const LoadedCourse& Loaded, const std::string& Words) {
  return std::find(Loaded.Notes.begin(), Loaded.Notes.end(), Words) != Loaded.Notes.end();
}

TEST(ClimbsAndTurnCues, BothPassesPutTheirPointsIntoOneSoundCourse) {
  const LoadedCourse plain = Load_With(false, false);
  const LoadedCourse climbs = Load_With(true, false);
  const LoadedCourse cues = Load_With(false, true);
  const LoadedCourse both = Load_With(true, true);
  for (const LoadedCourse* loaded : {&plain, &climbs, &cues, &both}) ASSERT_TRUE(loaded->Loaded());
  EXPECT_TRUE(Has_Note(both, "2 turn cues made from the track's shape"));
  EXPECT_TRUE(Has_Note(both, "Course point made at the top of 1 climb"));
  ASSERT_TRUE(both.Climbs.has_value());
  EXPECT_EQ(both.Climbs->size(), climbs.Climbs->size());

  // The points of both are those of each pass alone, after the track; the rest of the
  // course is the plain one.
  const std::string text = test::Written_Bytes(both.Converted);
  const Split split = Split_Points(text);
  EXPECT_EQ(split.Rest, test::Written_Bytes(plain.Converted));
  std::vector<std::string> alone = Split_Points(test::Written_Bytes(cues.Converted)).Points;
  const std::vector<std::string> climbPoints = Split_Points(test::Written_Bytes(climbs.Converted)).Points;
  alone.insert(alone.end(), climbPoints.begin(), climbPoints.end());
  EXPECT_EQ(split.Points, alone);
  EXPECT_EQ(Types_Of(split.Points), (std::vector<std::string>{"Left", "Right", "4th Category"}));
  EXPECT_GT(text.find("      <CoursePoint>"), text.rfind("</Track>"));
  EXPECT_LT(text.rfind("</CoursePoint>"), text.find("</Course>"));

  // Well-formed, its points in the one course.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node course = document.child("TrainingCenterDatabase").child("Courses").child("Course");
  int points = 0;
  for (pugi::xml_node point = course.child("CoursePoint"); point; point = point.next_sibling("CoursePoint")) {
    ++points;
    EXPECT_TRUE(point.child("Name") && point.child("Time") && point.child("Position") && point.child("PointType"));
  }
  EXPECT_EQ(points, 3);

  // The FIT course is sound and holds all three, each at its own distance.
  NullServices services;
  const std::string fit = Encode_FitCourse(both.Converted, "Col", services).Bytes;
  const test::FitFacts facts = test::Decode_Fit(fit);
  test::Expect_SoundFitCourse(facts, both, "col.gpx --climbs --turn-cues");
  ASSERT_EQ(facts.CoursePoints.size(), 3u);
  EXPECT_EQ(facts.CoursePoints[0].Type, "6");   // left
  EXPECT_EQ(facts.CoursePoints[1].Type, "7");   // right
  EXPECT_EQ(facts.CoursePoints[2].Type, "10");  // fourth_category
  EXPECT_NEAR(facts.CoursePoints[0].Distance, 1000, 5);
  EXPECT_NEAR(facts.CoursePoints[1].Distance, 3300, 5);
  const auto climb = std::find_if(both.Climbs->begin(), both.Climbs->end(),
                                  [](const Climb& C) { return C.Category == ClimbCategory::Fourth; });
  ASSERT_NE(climb, both.Climbs->end());
  EXPECT_NEAR(facts.CoursePoints[2].Distance, climb->TopDistance, 1);
  // Where the smoothed climb ends: at the top's flat, 3 to 3.3 km on.
  EXPECT_GT(climb->TopDistance, 2900);
  EXPECT_LT(climb->TopDistance, 3400);

  // Read back, the FIT course gives the same course points.
  const LoadedCourse back = Load_CourseBytes(fit, "col.fit", services);
  ASSERT_TRUE(back.Loaded());
  const std::vector<std::string> backTypes = Types_Of(Split_Points(test::Written_Bytes(back.Converted)).Points);
  EXPECT_EQ(backTypes, (std::vector<std::string>{"Left", "Right", "4th Category"}));
}

// A course reversed (as the window reverses the course it shows, with its made points) gets
// the points of its own shape: the cues before its turns, not the old ones after them, and
// no climb's top where it now goes down.
TEST(ClimbsAndTurnCues, AReversedCourseMakesItsOwnPoints) {
  NullServices services;
  const LoadOptions options = Options_With(true, true, 50);
  LoadedCourse forward = Load_CourseBytes(test::Climbing_TurnsRoute(), "col.gpx", services, options);
  ASSERT_TRUE(forward.Loaded());
  ASSERT_EQ(Types_Of(Split_Points(test::Written_Bytes(forward.Converted)).Points),
            (std::vector<std::string>{"Left", "Right", "4th Category"}));
  CourseOperations reverse;
  reverse.Reverse = true;
  const std::vector<LoadedCourse> reversed = Apply_CourseOperations(std::move(forward), reverse, services, options);
  ASSERT_EQ(reversed.size(), 1u);
  const LoadedCourse& back = reversed.front();
  ASSERT_TRUE(back.Loaded());
  // West, a left turn south, down the col, a right turn west: the turns 1 km from either end.
  const std::vector<std::string> points = Split_Points(test::Written_Bytes(back.Converted)).Points;
  ASSERT_EQ(Types_Of(points), (std::vector<std::string>{"Left", "Right"}));
  for (const std::string& point : points)
    EXPECT_EQ(Get_TagValue(point, "<Name>", "</Name>"), Get_TagValue(point, "<PointType>", "</PointType>"));
  const test::FitFacts facts = test::Decode_Fit(Encode_FitCourse(back.Converted, "Col", services).Bytes);
  ASSERT_EQ(facts.CoursePoints.size(), 2u);
  EXPECT_NEAR(facts.CoursePoints[0].Distance, 1000 - 50, 5);
  EXPECT_NEAR(facts.CoursePoints[1].Distance, 3300 - 50, 5);
  EXPECT_TRUE(Has_Note(back, "2 turn cues made from the track's shape"));
}

}  // namespace
}  // namespace korvelin
