#include "convert/Smooth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConvertSupport.h"
#include "convert/Densify.h"
#include "course/CourseError.h"

namespace korvelin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Converted blocks with these altitudes, 10 m and 2 s apart, between the usual head and tail.
ConvertedCourse Profile(const std::vector<double>& Altitudes) {
  std::vector<TrackPointData> points;
  for (std::size_t k = 0; k < Altitudes.size(); ++k)
    points.push_back(
        {45400.0 + static_cast<double>(k) * 2 / 86400, 47.5, 8.5, Altitudes[k], 10.0 * static_cast<double>(k)});
  return test::Converted_Of(points);
}

TEST(Smooth, StepFrom500To600) {
  std::vector<double> raw(3, 500);
  raw.resize(60, 600);
  ConvertedCourse converted = Profile(raw);
  const ClimbTotals totals = Smooth_Altitude(converted);
  const std::vector<std::string> written = test::Altitudes(converted.Lines());
  test::Expect_BlocksReadBack(converted);
  EXPECT_THAT(std::vector<std::string>(written.begin(), written.begin() + 7),
              ElementsAre("500", "500", "500", "510", "519", "527", "534"));
  // The rounded profile has reached 600 within the course, so the climb is exactly 100.
  EXPECT_EQ(written[written.size() - 2], "600");
  EXPECT_EQ(totals.TotalIncrease, 100);
  EXPECT_EQ(totals.TotalDecrease, 0);
}

TEST(Smooth, IncreaseCountsOnlyWhatTheRoundedProfileClimbed) {
  // Too few blocks after the step for the profile to reach 600.
  std::vector<double> raw{500, 600, 600, 600, 600};
  ConvertedCourse converted = Profile(raw);
  const ClimbTotals totals = Smooth_Altitude(converted);
  // The last block lies in the last ten lines and keeps its raw altitude.
  EXPECT_THAT(test::Altitudes(converted.Lines()), ElementsAre("500", "510", "519", "527", "600"));
  EXPECT_EQ(totals.TotalIncrease, 27);
  EXPECT_EQ(totals.TotalDecrease, 0);
}

TEST(Smooth, DescentsAndEqualValues) {
  ConvertedCourse converted = Profile({100, 100, 0, 0, 0, 0});
  const ClimbTotals totals = Smooth_Altitude(converted);
  // 100, 100, 90, 81, 72.9, then the last block unchanged.
  EXPECT_THAT(test::Altitudes(converted.Lines()), ElementsAre("100", "100", "90", "81", "73", "0"));
  EXPECT_EQ(totals.TotalIncrease, 0);
  EXPECT_EQ(totals.TotalDecrease, 27);

  ConvertedCourse constant = Profile(std::vector<double>(20, 500));
  const ClimbTotals flat = Smooth_Altitude(constant);
  EXPECT_THAT(test::Altitudes(constant.Lines()), ElementsAreArray(std::vector<std::string>(20, "500")));
  EXPECT_EQ(flat.TotalIncrease, 0);
  EXPECT_EQ(flat.TotalDecrease, 0);
}

TEST(Smooth, RoundsHalvesToEven) {
  struct Case {
    double Raw;
    const char* Written;
  };
  for (const Case c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{-2.5, "-2"}, Case{-0.4, "0"}, Case{-7.6, "-8"}}) {
    ConvertedCourse converted = Profile({c.Raw, c.Raw, c.Raw});
    Smooth_Altitude(converted);
    const std::vector<std::string> written = test::Altitudes(converted.Lines());
    EXPECT_EQ(written[0], c.Written) << c.Raw;
    EXPECT_EQ(written[1], c.Written) << c.Raw;
    // The values held are the whole numbers written.
    EXPECT_EQ(converted.Block(0).AltitudeMeters, std::stod(c.Written)) << c.Raw;
    EXPECT_EQ(converted.Block(1).AltitudeMeters, std::stod(c.Written)) << c.Raw;
  }
}

TEST(Smooth, WorksInSinglePrecision) {
  // From 392 m down to a constant 13.35 m: in single precision the smoothed value of the
  // twentieth block is exactly 64.5, which rounds to 64; in double precision it would be
  // 64.5000003 and round to 65.
  std::vector<double> raw(1, 392);
  raw.resize(25, 13.35);
  ConvertedCourse converted = Profile(raw);
  Smooth_Altitude(converted);
  const std::vector<std::string> written = test::Altitudes(converted.Lines());
  EXPECT_EQ(written[18], "70");
  EXPECT_EQ(written[19], "64");
}

TEST(Smooth, LastTenLinesBound) {
  // After the last block k more lines: its altitude line is at (highest index) - 2 - k, so it
  // is smoothed from k = 8 on.
  for (const std::size_t k : {7u, 8u}) {
    ConvertedCourse converted = test::ConvertedBuilder()
                                    .Points({{45400, 47.5, 8.5, 500, 0}, {45400, 47.5, 8.5, 600, 10}})
                                    .Lines(LineList(k, "</Filler>"))
                                    .Build();
    const ClimbTotals totals = Smooth_Altitude(converted);
    EXPECT_THAT(test::Altitudes(converted.Lines()), ElementsAre("500", k == 8 ? "510" : "600")) << k;
    EXPECT_EQ(totals.TotalIncrease, k == 8 ? 10 : 0) << k;
  }
}

TEST(Smooth, ShortListsAreLeftAlone) {
  // One block and one more line: ten lines, unchanged, totals 0 and 0.
  ConvertedCourse converted =
      test::ConvertedBuilder().Points({{45400, 47.5, 8.5, 512.4, 0}}).Lines({"</TrainingCenterDatabase>"}).Build();
  const LineList before = converted.Lines();
  const ClimbTotals totals = Smooth_Altitude(converted);
  EXPECT_EQ(converted.Lines(), before);
  EXPECT_EQ(converted.Block(0).AltitudeMeters, 512.4);
  EXPECT_EQ(totals.TotalIncrease, 0);
  EXPECT_EQ(totals.TotalDecrease, 0);

  // A course of one empty line, and one of no line at all.
  for (ConvertedCourse empty : {test::ConvertedBuilder().Lines({""}).Build(), ConvertedCourse()}) {
    const LineList lines = empty.Lines();
    const ClimbTotals none = Smooth_Altitude(empty);
    EXPECT_EQ(empty.Lines(), lines);
    EXPECT_EQ(none.TotalIncrease + none.TotalDecrease, 0);
  }
}

TEST(Smooth, LeavesAltitudesOutsideBlocksAlone) {
  // A course point with its own altitude, and an author's build time, between the blocks.
  const LineList other{"      <CoursePoint>",
                       "        <Name>Top</Name>",
                       "        <Time>2024-05-01T10:00:00Z</Time>",
                       "        <AltitudeMeters>9999</AltitudeMeters>",
                       "      </CoursePoint>",
                       "  <Author>",
                       "    <Build>",
                       "      <Time>May 20 2008, 16:58:11</Time>",
                       "    </Build>",
                       "  </Author>"};
  ConvertedCourse converted = test::ConvertedBuilder()
                                  .Lines(test::Course_Head())
                                  .Points({{45400, 47.5, 8.5, 500, 0}})
                                  .Lines(other)
                                  .Points({{45400, 47.5, 8.5, 600, 10}, {45400, 47.5, 8.5, 600, 20}})
                                  .Lines(test::Course_Tail())
                                  .Build();

  const ClimbTotals totals = Smooth_Altitude(converted);
  const LineList lines = converted.Lines();
  EXPECT_THAT(test::Altitudes(lines), ElementsAre("500", "510", "600"));
  EXPECT_EQ(totals.TotalIncrease, 10);
  const std::size_t at = test::Course_Head().size() + BlockLines;
  ASSERT_GE(lines.size(), at + other.size());
  EXPECT_TRUE(std::equal(other.begin(), other.end(), lines.begin() + static_cast<long>(at)));
  test::Expect_BlocksReadBack(converted);
}

TEST(Smooth, AnAltitudeOutOfRangeNamesItsLine) {
  // The values held are numbers now, so what can still fail is a rounded altitude or a
  // total that does not fit in 32 bits.
  const std::size_t first = test::Course_Head().size() + AltitudeOffset;
  const std::size_t second = first + BlockLines;
  std::vector<double> downhill(100, 2e9);
  downhill.resize(200, -2e9);
  struct Case {
    const char* Name;
    std::vector<double> Altitudes;
    std::string Fragment;
  };
  const Case cases[] = {
      {"the first altitude", {1e10, 500, 500}, "at line " + std::to_string(first + 1) + " of the converted course"},
      {"a smoothed altitude", {500, 3e10, 500}, "at line " + std::to_string(second + 1) + " of the converted course"},
      {"a descent of 4,000,000 km", downhill, "the climb totals are out of range"},
  };
  for (const Case& c : cases) {
    ConvertedCourse converted = Profile(c.Altitudes);
    try {
      Smooth_Altitude(converted);
      ADD_FAILURE() << c.Name << ": no failure";
    } catch (const CourseError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.Fragment)) << c.Name;
      EXPECT_THAT(error.what(), ::testing::HasSubstr("out of range")) << c.Name;
    }
  }
}

}  // namespace
}  // namespace korvelin
