// The whole conversion of the project's own small courses, compared byte for byte with the
// converted files checked in next to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ConvertSupport.h"
#include "convert/ConvertedOutput.h"
#include "convert/Load.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

struct Fixture {
  const char* Course;    // in tests/data
  const char* Expected;  // in tests/data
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

TEST(Fixtures, ConvertToTheCheckedInFiles) {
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

    const std::string expected = test::Read_Bytes(test::Data_File(f.Expected));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(test::Read_Bytes(result.OutputPath), expected);
    // The converted course's lines are the lines of that file.
    EXPECT_EQ(test::Crlf_Text(loaded.Converted.Lines()), expected);
    test::Expect_BlocksReadBack(loaded.Converted);

    // Converting again writes the same file.
    EXPECT_EQ(Write_ConvertedCourse(loaded, services).TrackPointCount, f.ConvertedPoints);
    EXPECT_EQ(test::Read_Bytes(result.OutputPath), expected);
  }
}

}  // namespace
}  // namespace korvelin
