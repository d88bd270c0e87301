// Converted courses stay valid Training Center files: whenever a source is valid against
// the Training Center v2 schema, its converted course is too. The schema lies beside the
// checkout (its licence keeps it out of the repository); without it the test skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "convert/OperationCourses.h"
#include "support/ClimbingTurnsRoute.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"
#include "support/TrainingCenterSchema.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Schema;
using test::SchemaFile;

// Checks Bytes (a course file named Name) and, when it is valid, its converted course.
void Expect_ValidStaysValid(const Schema& Schema, const std::string& Name, const std::string& Bytes, int& Checked) {
  SCOPED_TRACE(Name);
  if (!Schema.Check(Bytes).empty()) return;  // not valid to start with
  NullServices services;
  const LoadedCourse loaded = Load_CourseBytes(Bytes, Name, services);
  if (!loaded.Loaded()) return;
  EXPECT_EQ(Schema.Check(test::Written_Bytes(loaded.Converted)), "");
  ++Checked;
}

TEST(Schema, ValidCoursesStayValid) {
  if (!fs::is_regular_file(SchemaFile))
    GTEST_SKIP() << "the Training Center schema (" << SchemaFile << ") is not beside this checkout";
  const Schema schema(SchemaFile);
  ASSERT_TRUE(schema.Loaded());
  int checked = 0;

  // Courses of our own making, in the shapes the preparation handles.
  test::RideOptions withCues;
  withCues.Cues = {{"Start", 0}, {"Bridge", 700}};
  test::RideOptions noDistances;
  noDistances.Distances = false;
  test::RideOptions lagging;
  lagging.DistanceScale = 0.5;
  // A second track whose one point has a time only (a pause): the point is left out, and
  // the track with it, since a track holds at least one track point.
  std::string pause = test::Ride_Course();
  pause.insert(pause.find("      </Track>") + 16,
               "      <Track>\r\n        <Trackpoint>\r\n          <Time>2024-05-01T11:00:00Z</Time>\r\n"
               "        </Trackpoint>\r\n      </Track>\r\n");
  const std::pair<const char*, std::string> fixtures[] = {
      {"pause.tcx", pause},
      {"ride.tcx", test::Ride_Course()},
      {"cues.tcx", test::Ride_Course(withCues)},
      {"no-distances.tcx", test::Ride_Course(noDistances)},
      {"lagging.tcx", test::Ride_Course(lagging)},
      {"minified.tcx", test::Minified(test::Ride_Course(withCues))},
  };
  for (const auto& [name, bytes] : fixtures) {
    ASSERT_EQ(schema.Check(bytes), "") << name << " should be a valid course to start with";
    Expect_ValidStaysValid(schema, name, bytes, checked);
  }
  EXPECT_EQ(checked, 6);

  if (!test::Have_SharedCourses()) return;
  for (const auto& entry : fs::directory_iterator(KORVELIN_SHARED_COURSES))
    if (entry.path().extension() != ".md")
      Expect_ValidStaysValid(schema, entry.path().filename().string(), test::Read_Bytes(entry.path()), checked);
  EXPECT_GT(checked, 10);
}

// A course reversed, cut into stages or joined is as valid as any converted course.
TEST(Schema, ReversedSplitAndJoinedCoursesAreValid) {
  if (!fs::is_regular_file(SchemaFile))
    GTEST_SKIP() << "the Training Center schema (" << SchemaFile << ") is not beside this checkout";
  const Schema schema(SchemaFile);
  ASSERT_TRUE(schema.Loaded());
  test::TempFolder folder;
  const fs::path real = test::Have_SharedCourses() ? test::Shared_Course("gtc-course-thursride.tcx") : fs::path();
  const std::vector<test::OperatedCourse> courses = test::Operated_Courses(folder.path(), real);
  EXPECT_GE(courses.size(), 12u);
  for (const test::OperatedCourse& course : courses) {
    ASSERT_TRUE(course.Loaded.Loaded()) << course.Name;
    EXPECT_EQ(schema.Check(test::Written_Bytes(course.Loaded.Converted)), "") << course.Name;
  }
}

TEST(Schema, ClimbsCoursePointsKeepACourseValid) {
  // Made points after the course's own, before its end or its Creator (a real course's).
  if (!fs::is_regular_file(SchemaFile))
    GTEST_SKIP() << "the Training Center schema (" << SchemaFile << ") is not beside this checkout";
  const Schema schema(SchemaFile);
  ASSERT_TRUE(schema.Loaded());
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  std::vector<std::string> paths = {test::Data_File("planners/strava-route.gpx").string()};
  if (test::Have_SharedCourses()) paths.push_back(test::Shared_Course("gtc-course-thursride.tcx").string());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const LoadedCourse loaded = Load_Course(path, services, options);
    ASSERT_TRUE(loaded.Loaded());
    const std::string written = test::Written_Bytes(loaded.Converted);
    EXPECT_NE(written.find("Category</PointType>"), std::string::npos);
    EXPECT_EQ(schema.Check(written), "");
  }
}

TEST(Schema, ClimbsAndTurnCuesTogetherKeepACourseValid) {
  if (!fs::is_regular_file(SchemaFile))
    GTEST_SKIP() << "the Training Center schema (" << SchemaFile << ") is not beside this checkout";
  const Schema schema(SchemaFile);
  ASSERT_TRUE(schema.Loaded());
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  options.TurnCues = true;
  const LoadedCourse loaded = Load_CourseBytes(test::Climbing_TurnsRoute(), "col.gpx", services, options);
  ASSERT_TRUE(loaded.Loaded());
  const std::string written = test::Written_Bytes(loaded.Converted);
  EXPECT_NE(written.find("<PointType>4th Category</PointType>"), std::string::npos);
  EXPECT_NE(written.find("<PointType>Left</PointType>"), std::string::npos);
  EXPECT_EQ(schema.Check(written), "");
}

}  // namespace
}  // namespace korvelin
