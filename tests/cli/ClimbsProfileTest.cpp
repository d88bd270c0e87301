// korvelin-convert --profile with --climbs: the picture shades the climbs found, and without
// --climbs it is drawn as before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/ProgramRun.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

#ifdef KORVELIN_WITH_PROFILE
TEST(ClimbsProfile, APictureShadesTheClimbsOnlyWhenTheyWereFound) {
  // A made-up planner's route over one col of the 2nd category.
  test::Folder folder;
  fs::copy_file(test::Data_File("planners/strava-route.gpx"), folder.path() / "route.gpx");
  const test::Outcome plain = test::Run_Program({"--profile", "plain.svg", "route.gpx"}, folder.path());
  const test::Outcome climbs = test::Run_Program({"--climbs", "--profile", "climbs.svg", "route.gpx"}, folder.path());
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  ASSERT_EQ(climbs.Status, 0) << climbs.Err;
  const std::string before = test::Read_Bytes(folder.path() / "plain.svg");
  const std::string after = test::Read_Bytes(folder.path() / "climbs.svg");
  // The 2nd category's orange, and its legend entry.
  EXPECT_THAT(after, HasSubstr("fill=\"#f0821e\""));
  EXPECT_THAT(after, HasSubstr(">Cat 2<"));
  EXPECT_THAT(before, Not(HasSubstr("#f0821e")));
  EXPECT_THAT(before, Not(HasSubstr("Cat 2")));
}
#else
TEST(ClimbsProfile, APictureShadesTheClimbsOnlyWhenTheyWereFound) {
  GTEST_SKIP() << "this build has no profile drawing";
}
#endif

}  // namespace
}  // namespace korvelin
