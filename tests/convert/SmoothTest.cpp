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
LineList Profile(const std::vector<double>& Altitudes) {
  std::vector<TrackPointData> points;
  for (std::size_t k = 0; k < Altitudes.size(); ++k)
    points.push_back({45400.0 + static_cast<double>(k) * 2 / 86400, 47.5, 8.5, Altitudes[k],
                      10.0 * static_cast<double>(k)});
  return test::Converted_Of(points);
}

TEST(Smooth, StepFrom500To600) {
  std::vector<double> raw(3, 500);
  raw.resize(60, 600);
  LineList lines = Profile(raw);
  const ClimbTotals totals = Smooth_Altitude(lines);
  const std::vector<std::string> written = test::Altitudes(lines);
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
  LineList lines = Profile(raw);
  const ClimbTotals totals = Smooth_Altitude(lines);
  // The last block lies in the last ten lines and keeps its raw altitude.
  EXPECT_THAT(test::Altitudes(lines), ElementsAre("500", "510", "519", "527", "600"));
  EXPECT_EQ(totals.TotalIncrease, 27);
  EXPECT_EQ(totals.TotalDecrease, 0);
}

TEST(Smooth, DescentsAndEqualValues) {
  LineList lines = Profile({100, 100, 0, 0, 0, 0});
  const ClimbTotals totals = Smooth_Altitude(lines);
  // 100, 100, 90, 81, 72.9, then the last block unchanged.
  EXPECT_THAT(test::Altitudes(lines), ElementsAre("100", "100", "90", "81", "73", "0"));
  EXPECT_EQ(totals.TotalIncrease, 0);
  EXPECT_EQ(totals.TotalDecrease, 27);

  LineList constant = Profile(std::vector<double>(20, 500));
  const ClimbTotals flat = Smooth_Altitude(constant);
  EXPECT_THAT(test::Altitudes(constant), ElementsAreArray(std::vector<std::string>(20, "500")));
  EXPECT_EQ(flat.TotalIncrease, 0);
  EXPECT_EQ(flat.TotalDecrease, 0);
}

TEST(Smooth, RoundsHalvesToEven) {
  struct Case {
    double Raw;
    const char* Written;
  };
  for (const Case c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{-2.5, "-2"}, Case{-0.4, "0"},
                       Case{-7.6, "-8"}}) {
    LineList lines = Profile({c.Raw, c.Raw, c.Raw});
    Smooth_Altitude(lines);
    EXPECT_EQ(test::Altitudes(lines)[0], c.Written) << c.Raw;
    EXPECT_EQ(test::Altitudes(lines)[1], c.Written) << c.Raw;
  }
}

TEST(Smooth, WorksInSinglePrecision) {
  // From 392 m down to a constant 13.35 m: in single precision the smoothed value of the
  // twentieth block is exactly 64.5, which rounds to 64; in double precision it would be
  // 64.5000003 and round to 65.
  std::vector<double> raw(1, 392);
  raw.resize(25, 13.35);
  LineList lines = Profile(raw);
  Smooth_Altitude(lines);
  const std::vector<std::string> written = test::Altitudes(lines);
  EXPECT_EQ(written[18], "70");
  EXPECT_EQ(written[19], "64");
}

TEST(Smooth, LastTenLinesBound) {
  // After the last block k more lines: its altitude line is at (highest index) - 2 - k, so it
  // is smoothed from k = 8 on.
  for (const std::size_t k : {7u, 8u}) {
    LineList lines;
    std::size_t d = 0;
    Add_TrackPointData(lines, d, {45400, 47.5, 8.5, 500, 0});
    Add_TrackPointData(lines, d, {45400, 47.5, 8.5, 600, 10});
    lines.resize(lines.size() + k, "</Filler>");
    const ClimbTotals totals = Smooth_Altitude(lines);
    EXPECT_THAT(test::Altitudes(lines), ElementsAre("500", k == 8 ? "510" : "600")) << k;
    EXPECT_EQ(totals.TotalIncrease, k == 8 ? 10 : 0) << k;
  }
}

TEST(Smooth, ShortListsAreLeftAlone) {
  // One block and one more line: ten lines, unchanged, totals 0 and 0.
  LineList lines;
  std::size_t d = 0;
  Add_TrackPointData(lines, d, {45400, 47.5, 8.5, 512.4, 0});
  lines.emplace_back("</TrainingCenterDatabase>");
  const LineList before = lines;
  const ClimbTotals totals = Smooth_Altitude(lines);
  EXPECT_EQ(lines, before);
  EXPECT_EQ(totals.TotalIncrease, 0);
  EXPECT_EQ(totals.TotalDecrease, 0);

  LineList empty{""};
  const ClimbTotals none = Smooth_Altitude(empty);
  EXPECT_EQ(empty, LineList{""});
  EXPECT_EQ(none.TotalIncrease + none.TotalDecrease, 0);
}

TEST(Smooth, LeavesAltitudesOutsideBlocksAlone) {
  // A course point with its own altitude, and an author's build time, between the blocks.
  LineList lines = test::Course_Head();
  std::size_t d = lines.size();
  Add_TrackPointData(lines, d, {45400, 47.5, 8.5, 500, 0});
  const LineList other{"      <CoursePoint>", "        <Name>Top</Name>",
                       "        <Time>2024-05-01T10:00:00Z</Time>",
                       "        <AltitudeMeters>9999</AltitudeMeters>", "      </CoursePoint>",
                       "  <Author>", "    <Build>", "      <Time>May 20 2008, 16:58:11</Time>",
                       "    </Build>", "  </Author>"};
  lines.insert(lines.end(), other.begin(), other.end());
  d = lines.size();
  Add_TrackPointData(lines, d, {45400, 47.5, 8.5, 600, 10});
  Add_TrackPointData(lines, d, {45400, 47.5, 8.5, 600, 20});
  lines.insert(lines.end(), test::Course_Tail().begin(), test::Course_Tail().end());

  const ClimbTotals totals = Smooth_Altitude(lines);
  EXPECT_THAT(test::Altitudes(lines), ElementsAre("500", "510", "600"));
  EXPECT_EQ(totals.TotalIncrease, 10);
  const std::size_t at = test::Course_Head().size() + BlockLines;
  EXPECT_TRUE(std::equal(other.begin(), other.end(), lines.begin() + static_cast<long>(at)));
}

TEST(Smooth, ABadAltitudeNamesItsLine) {
  LineList lines = Profile({500, 500, 500});
  const std::size_t second = test::Course_Head().size() + BlockLines + AltitudeOffset;
  lines[second] = "            <AltitudeMeters>high</AltitudeMeters>";
  try {
    Smooth_Altitude(lines);
    FAIL() << "no failure";
  } catch (const CourseError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("line " + std::to_string(second + 1)));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("\"high\""));
  }
}

}  // namespace
}  // namespace korvelin
