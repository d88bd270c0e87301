/*
 * Tests the thinning of a long altitude series to what a picture of a given number of pixel
 * columns can show. Profile_Column assigns a distance to a column, and Thin_Series drops points
 * while each column keeps its extremes. The helpers recompute those extremes from the full and the
 * thinned series and compare them, so the large random series need no expected values written by
 * hand.
 */
#include "profile/ProfileThinning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>

#include <gtest/gtest.h>

namespace korvelin {
namespace {

TEST(ProfileThinning, ColumnOfADistance) {
  struct Case {
    double Km, Low, High;
    int Columns, Column;
  };
  // NaN goes to column 0, so a bad distance still gives a valid index.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // On 0..10 with 100 columns each is 0.1 km wide, and a boundary belongs to the column on its
  // right. Distances outside go to the first or last column; an empty range or zero columns give
  // 0. In the last case, 2.5 of 5 km is half of 4 columns, so column 2.
  const Case cases[] = {
      {0, 0, 10, 100, 0},   {0.0999, 0, 10, 100, 0}, {0.1, 0, 10, 100, 1}, {9.99, 0, 10, 100, 99},
      {10, 0, 10, 100, 99}, {12, 0, 10, 100, 99},    {-1, 0, 10, 100, 0},  {nan, 0, 10, 100, 0},
      {5, 5, 5, 100, 0},    {5, 0, 10, 0, 0},        {7.5, 5, 10, 4, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Profile_Column(c.Km, c.Low, c.High, c.Columns), c.Column)
        << c.Km << " on " << c.Low << ".." << c.High << " in " << c.Columns;
}

// Per column: the lowest and highest altitude, as (altitude, distance) of a first occurrence.
std::map<int, std::pair<double, double>> Column_Extremes(const ProfileSeries& Series, double Low, double High,
                                                         int Columns) {
  // Each pair holds the lowest altitude, then the highest. Columns without points have no entry,
  // so comparing two maps also reveals a column that lost all its points.
  std::map<int, std::pair<double, double>> extremes;
  for (const ProfilePoint& point : Series) {
    const int column = Profile_Column(point.DistanceKm, Low, High, Columns);
    auto [it, fresh] = extremes.try_emplace(column, point.AltitudeMeters, point.AltitudeMeters);
    if (!fresh) {
      it->second.first = std::min(it->second.first, point.AltitudeMeters);
      it->second.second = std::max(it->second.second, point.AltitudeMeters);
    }
  }
  return extremes;
}

// Thinned must be Series with points left out, order kept.
bool Is_Subsequence(const ProfileSeries& Thinned, const ProfileSeries& Series) {
  // Matching each thinned point to its first possible partner is enough: an earlier match never
  // rules out a later one.
  std::size_t k = 0;
  for (const ProfilePoint& point : Series)
    if (k < Thinned.size() && Thinned[k].DistanceKm == point.DistanceKm &&
        Thinned[k].AltitudeMeters == point.AltitudeMeters)
      ++k;
  return k == Thinned.size();
}

void Expect_ColumnsKept(const ProfileSeries& Series, double Low, double High, int Columns) {
  const ProfileSeries thinned = Thin_Series(Series, Low, High, Columns);
  EXPECT_TRUE(Is_Subsequence(thinned, Series));
  EXPECT_EQ(Column_Extremes(thinned, Low, High, Columns), Column_Extremes(Series, Low, High, Columns));
  ASSERT_FALSE(thinned.empty());
  // The ends must survive too, so the thinned line starts and stops where the full one does.
  EXPECT_EQ(thinned.front().DistanceKm, Series.front().DistanceKm);
  EXPECT_EQ(thinned.back().AltitudeMeters, Series.back().AltitudeMeters);
}

TEST(ProfileThinning, EveryColumnKeepsItsMinimumAndMaximum) {
  // A fixed seed repeats the same random walk on every run.
  std::mt19937 random(20240501);
  std::normal_distribution<double> noise(0, 15);
  ProfileSeries series;
  double altitude = 400;
  for (int k = 0; k < 200'000; ++k) {
    altitude += noise(random);
    series.push_back({k * 0.00025, altitude});  // 50 km in 25 cm steps
  }
  for (int columns : {1, 7, 300, 1200, 5000}) {
    SCOPED_TRACE(columns);
    Expect_ColumnsKept(series, 0, 50, columns);
    // At most four points per column remain: first, lowest, highest and last.
    EXPECT_LE(Thin_Series(series, 0, 50, columns).size(), 4u * columns);
  }
  // An axis wider than the course, and one that cuts it off on both sides.
  Expect_ColumnsKept(series, -5, 60, 800);
  // Points before 10 km and after 20 km all fall into the first and last column and count towards
  // the extremes there.
  Expect_ColumnsKept(series, 10, 20, 800);
}

TEST(ProfileThinning, DistancesGoingBackStillKeepEveryColumn) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> km(0, 2);
  std::uniform_real_distribution<double> meters(-20, 900);
  ProfileSeries series;
  // Random distances return to the same column again and again, so its points are not neighbours
  // in the series.
  for (int k = 0; k < 20'000; ++k) series.push_back({km(random), meters(random)});
  Expect_ColumnsKept(series, 0, 2, 100);
}

TEST(ProfileThinning, FewPointsPerColumnComeBackUnchanged) {
  // With columns 0.2 km wide, four points share column 0, one is in column 5 and two in column 9.
  // None holds more than four, so even the duplicate at the end stays.
  const ProfileSeries series = {{0, 5}, {0.01, 9}, {0.02, 1}, {0.03, 4}, {1, 3}, {2, 3}, {2, 3}};
  const ProfileSeries thinned = Thin_Series(series, 0, 2, 10);
  ASSERT_EQ(thinned.size(), series.size());
  for (std::size_t k = 0; k < series.size(); ++k) {
    EXPECT_EQ(thinned[k].DistanceKm, series[k].DistanceKm);
    EXPECT_EQ(thinned[k].AltitudeMeters, series[k].AltitudeMeters);
  }
  EXPECT_TRUE(Thin_Series({}, 0, 1, 10).empty());
}

TEST(ProfileThinning, OneColumnKeepsFirstLowestHighestLastInTheirOrder) {
  // The 60 and the second 90 are dropped. The highest comes before the lowest in the result
  // because it does so in the series.
  const ProfileSeries series = {{0, 50}, {0.1, 90}, {0.2, 60}, {0.3, 10}, {0.4, 90}, {0.5, 40}};
  const ProfileSeries thinned = Thin_Series(series, 0, 1, 1);
  ASSERT_EQ(thinned.size(), 4u);
  EXPECT_EQ(thinned[0].AltitudeMeters, 50);
  EXPECT_EQ(thinned[1].DistanceKm, 0.1);  // the first of the two highest
  EXPECT_EQ(thinned[2].AltitudeMeters, 10);
  EXPECT_EQ(thinned[3].AltitudeMeters, 40);
}

}  // namespace
}  // namespace korvelin
