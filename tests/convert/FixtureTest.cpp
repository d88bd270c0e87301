// The whole conversion of the project's own small courses and of made-up ones in the shapes
// other programs write, compared byte for byte with the files in tests/reference
// (support/ReferenceFile.h says how to write them anew on purpose).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ConvertSupport.h"
#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "gpx/GpxFixtures.h"
#include "support/CourseBuilder.h"
#include "support/CourseFixtures.h"
#include "support/ReferenceFile.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

struct Fixture {
  const char* Course;    // in tests/data
  const char* Expected;  // in tests/reference
  std::int32_t SourcePoints;
  std::int32_t ConvertedPoints;
  std::int32_t Increase;
  std::int32_t Decrease;
};

// road-three-points: the road A 0 m, B 120 m, C 150 m (CR LF).
// mixed-course: two tracks, a 13-line block, a time-only point at a pause, a course point,
// an author's build time, a 3-minute pause that re-times everything after it (the course
// point takes the time of the track point at its position), LF line ends
// and no final line end.
const Fixture Fixtures[] = {
    {"road-three-points.crs", "road-three-points.converted.crs", 3, 7, 4, 0},
    {"mixed-course.crs", "mixed-course.converted.crs", 8, 17, 72, 0},
};

TEST(Reference, FixturesConvertToTheReferenceFiles) {
  for (const Fixture& f : Fixtures) {
    SCOPED_TRACE(f.Course);
    test::TempFolder folder;
    const fs::path course = folder.path() / f.Course;
    fs::copy_file(test::Data_File(f.Course), course);

    NullServices services;
    const LoadedCourse loaded = Load_Course(course.string(), services);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_EQ(loaded.CoursePath, course.string());
    EXPECT_EQ(loaded.TrackPointCount, f.SourcePoints);
    EXPECT_EQ(Count_TrackPoints(*loaded.Course), f.SourcePoints);
    EXPECT_EQ(loaded.Totals.TotalIncrease, f.Increase);
    EXPECT_EQ(loaded.Totals.TotalDecrease, f.Decrease);
    EXPECT_EQ(loaded.Converted.Block_Count(), static_cast<std::size_t>(f.ConvertedPoints));
    const ConversionResult result = Write_ConvertedCourse(loaded, services);
    EXPECT_EQ(result.TrackPointCount, f.ConvertedPoints);
    EXPECT_EQ(fs::path(result.OutputPath).filename(), fs::path(Converted_Path(f.Course)));

    const std::string written = test::Read_Bytes(result.OutputPath);
    test::Expect_SameAsReference(f.Expected, written);
    const std::string expected = test::Read_Bytes(test::Reference_File(f.Expected));
    ASSERT_FALSE(expected.empty());
    // The converted course's lines are the lines of that file.
    EXPECT_EQ(test::Crlf_Text(loaded.Converted.Lines()), expected);
    test::Expect_BlocksReadBack(loaded.Converted);

    // Converting again writes the same file.
    EXPECT_EQ(Write_ConvertedCourse(loaded, services).TrackPointCount, f.ConvertedPoints);
    EXPECT_EQ(test::Read_Bytes(result.OutputPath), expected);
  }
}

// Made-up courses in the shapes other programs write, each converted as a whole and compared
// with its reference: a course on one line, a UTF-16 course with LF line ends, a route and a
// track from GPX (with waypoints and without).
TEST(Reference, MadeUpCoursesConvertToTheReferenceFiles) {
  test::RideOptions ride;
  ride.Points = 12;
  ride.Cues = {{"Bridge", 300}, {"Cafe", 600, false}};
  test::RideOptions lagging = ride;
  lagging.Distances = false;
  const std::string marks = test::Waypoint_Elements({{"Top", 500, 5, "Summit", ""}, {"Far", 500, 400, "", ""}});
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reference;
  } cases[] = {
      {"minified.crs", test::Minified(test::Ride_Course(ride)), "minified.converted.crs"},
      {"wide.crs",
       test::Encoded(test::Ride_Course([&] {
                       test::RideOptions wide = ride;
                       wide.LineEnd = "\n";
                       return wide;
                     }()),
                     test::TextEncoding::Utf16Le),
       "utf16-lf.converted.crs"},
      {"no-distances.crs", test::Ride_Course(lagging), "no-distances.converted.crs"},
      {"route.gpx", test::Gpx_Document(test::Route_Element("Hill", test::Spots(9, 130))), "route.converted.crs"},
      {"track.gpx", test::Gpx_Document(marks + test::Track_Element("Cues", {test::Spots(20, 60, 6)})),
       "track-waypoints.converted.crs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(c.Bytes, c.Name, services);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    test::Expect_SameAsReference(c.Reference, test::Written_Bytes(loaded.Converted));
  }
}

}  // namespace
}  // namespace korvelin
