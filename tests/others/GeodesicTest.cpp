// The geodesic and the trigonometry under it give the same bits on every platform: the sums
// of the table are fixed texts that the Linux and the Windows builds must both write, and
// the values agree with GeographicLib's geodesic and the C library to within rounding.
#include "convert/Geodesic.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "course/PortableMath.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// Degrees, latitude first; the brace lists below rely on this order.
struct Position {
  double Latitude, Longitude;
};

// The independent yardstick: GeographicLib solves the inverse problem on the WGS84 ellipsoid and
// writes the distance in metres into s12.
double Reference_Meters(const Position& A, const Position& B) {
  double s12 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(A.Latitude, A.Longitude, B.Latitude, B.Longitude, s12);
  return s12;
}

struct PathCase {
  const char* Name;
  std::vector<Position> Path;
  const char* Sum;  // Write_Number of the steps summed in order
};

// The k % 5 and k % 3 terms make the steps uneven. Latitude mostly grows by 0.00033 degrees, but
// by 0.00023 when k % 5 falls back to 0, so the sum isn't one length repeated 39 times.
std::vector<Position> Short_Steps() {
  std::vector<Position> path;
  for (int k = 0; k < 40; ++k)
    path.push_back({47.3769 + k * 0.00031 + 0.00002 * (k % 5), 8.5417 + k * 0.00042 - 0.00003 * (k % 3)});
  return path;
}

// Thirteen points 30 degrees apart, from -180 to 180, so the last is the same place as the first
// and the ring closes. Its twelve steps of about 28.9 m give the 346.9 m in the table.
std::vector<Position> Around_ThePole() {
  std::vector<Position> path;
  for (int k = 0; k <= 12; ++k) path.push_back({89.9995, -180.0 + k * 30});
  return path;
}

TEST(Geodesic, SumsOfTheTableAreTheSameTextOnEveryPlatform) {
  const std::vector<PathCase> cases = {
      {"short steps of 30 to 50 m", Short_Steps(), "1838.9935281"},
      {"one long step, Zurich to New York", {{47.3769, 8.5417}, {40.7128, -74.0060}}, "6340672.98682351"},
      {"around the north pole, 55 m from it", Around_ThePole(), "346.9023496"},
      {"over the poles", {{89.5, 0}, {89.5, 180}, {-89.9, -90}, {-89.9, 90}}, "20081011.3679194"},
      {"across the antimeridian",
       {{-16.78, 179.9992}, {-16.7801, 179.9997}, {-16.7802, -179.9998}, {-16.7803, -179.9993}},
       "163.32382083"},
      {"nearly antipodal", {{0, 0}, {0.5, 179.5}, {-30, 0}, {29.9, 179.8}, {-0.0001, 0.0001}}, "73359652.0913197"},
      {"along the equator and off it", {{0, 0}, {0, 90}, {0, 179.7}, {0, -0.3}}, "40008043.9541767"},
      {"along meridians, pole to pole", {{-45, 10}, {45, 10}, {45, 10}, {-90, 0}, {90, 0}}, "44960730.3218714"},
  };
  // The last row holds {45, 10} twice, so a step of length zero is part of a sum too.
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.Name);
    double sum = 0, reference = 0;
    // Starts at 1 because each step joins point k - 1 to point k. The order of adding matters:
    // floating-point sums depend on it, and the expected texts were taken in this order.
    for (std::size_t k = 1; k < c.Path.size(); ++k) {
      const Position& a = c.Path[k - 1];
      const Position& b = c.Path[k];
      sum += Geodesic_Meters(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
      reference += Reference_Meters(a, b);
    }
    // The text pins our own digits, while the tolerance below ties the whole path to the
    // reference, within 5e-8 m. A change to the geodesic can pass the second check and still fail
    // the first.
    EXPECT_EQ(Write_Number(sum), c.Sum);
    EXPECT_NEAR(sum, reference, 5e-8);
  }
}

TEST(Geodesic, AgreesWithGeographicLibEverywhere) {
  // A fixed seed repeats the run. All kinds draw from this one generator, so adding a kind or
  // changing the count moves the points of the kinds after it.
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> unit(0, 1);
  struct Kind {
    const char* Name;
    double Spread;  // degrees between the points; 0 for nearly antipodal ones
  };
  for (const Kind kind : {Kind{"a few metres", 1e-4}, Kind{"track steps", 1e-3}, Kind{"kilometres", 0.1},
                          Kind{"across continents", 60}, Kind{"nearly antipodal", 0}}) {
    SCOPED_TRACE(kind.Name);
    double worst = 0;
    for (int k = 0; k < 4000; ++k) {
      // Covers the whole globe: a draw of 0.75 gives latitude 45 or longitude 90.
      const Position a{unit(random) * 180 - 90, unit(random) * 360 - 180};
      Position b;
      // Spread is the full width, so 60 moves the second point by up to 30 degrees either way.
      // Latitude is clamped because values beyond 90 give NaN; longitude may run past 180, which
      // the function has to accept. The other branch lands within half a degree of the antipode,
      // before clamping.
      if (kind.Spread > 0)
        b = {std::clamp(a.Latitude + (unit(random) - 0.5) * kind.Spread, -90.0, 90.0),
             a.Longitude + (unit(random) - 0.5) * kind.Spread};
      else
        b = {std::clamp(-a.Latitude + (unit(random) - 0.5), -90.0, 90.0), a.Longitude + 180 + (unit(random) - 0.5)};
      const double ours = Geodesic_Meters(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
      // A NaN would not raise worst, since std::max compares it as not greater, but the equality
      // assertions below fail on it because NaN never equals itself.
      worst = std::max(worst, std::abs(ours - Reference_Meters(a, b)));
      // Either order, and the mirror images, give the same bits.
      ASSERT_EQ(ours, Geodesic_Meters(b.Latitude, b.Longitude, a.Latitude, a.Longitude));
      ASSERT_EQ(ours, Geodesic_Meters(-a.Latitude, -a.Longitude, -b.Latitude, -b.Longitude));
    }
    // Both are exact to a few units in the last place of the angles: nanometres.
    EXPECT_LT(worst, 3e-8);
  }
}

// Zero is compared exactly here: at a pole every longitude is the same point, and 180 and -180 are
// the same meridian. Bad input must come back as NaN, which needs isnan since an equality check
// would fail.
TEST(Geodesic, CoincidentPointsAndBadInput) {
  EXPECT_EQ(Geodesic_Meters(47.5, 8.25, 47.5, 8.25), 0);
  EXPECT_EQ(Geodesic_Meters(90, 0, 90, 123), 0);
  EXPECT_EQ(Geodesic_Meters(10, 180, 10, -180), 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(Geodesic_Meters(90.5, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(Geodesic_Meters(0, 0, -91, 0)));
  EXPECT_TRUE(std::isnan(Geodesic_Meters(nan, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(Geodesic_Meters(0, std::numeric_limits<double>::infinity(), 0, 0)));
}

// One unit is the gap from Exact to the next double towards 2 * Exact + 1. For Exact = 1 that is
// 2^-52, so 1 + 2^-51 counts as 2. Equal values return early, which avoids 0 / 0 at -1, where the
// target is Exact itself.
double Ulps(double Ours, double Exact) {
  if (Ours == Exact) return 0;
  return std::abs(Ours - Exact) / std::abs(std::nextafter(Exact, 2 * Exact + 1) - Exact);
}

TEST(PortableMath, WithinOneUnitInTheLastPlaceOfTheExactValues) {
  // The exact values rounded to double (50 digits of precision).
  struct SineCase {
    double X, Sine, Cosine;
  };
  // Hexadecimal literals fix every bit of the expected values. The arguments are doubles, not
  // exact multiples of pi: 1.5707963267948966 lies just below pi / 2, so its cosine is about
  // 6.1e-17 rather than 0. Reducing the angle with pi rounded to double would lose that.
  for (const SineCase c : {SineCase{1e-05, 0x1.4f8b588e1e8a2p-17, 0x1.ffffffff920c8p-1},
                           SineCase{0.1, 0x1.98eaecb8bcb2cp-4, 0x1.fd712f9a817c1p-1},
                           SineCase{0.5, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
                           SineCase{0.7853981633974483, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
                           SineCase{1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
                           SineCase{1.5707963267948966, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
                           SineCase{2.5, 0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1},
                           SineCase{3.141592653589793, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
                           SineCase{-4.0, 0x1.837b9dddc1eaep-1, -0x1.4eaa606db24c1p-1},
                           SineCase{6.283185307179586, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0},
                           SineCase{-0.3, -0x1.2e9cd95baba33p-2, 0x1.e921dd42f09bap-1}}) {
    SCOPED_TRACE(c.X);
    double s, cosine;
    Sin_Cos(c.X, s, cosine);
    EXPECT_LE(Ulps(s, c.Sine), 1.0);
    EXPECT_LE(Ulps(cosine, c.Cosine), 1.0);
  }
  struct AtanCase {
    double Y, X, Angle;
  };
  // Y comes first, as in atan2. The signs choose the quadrant: -1, -3 gives atan(1/3) - pi, about
  // -2.82.
  for (const AtanCase c : {AtanCase{1e-10, 1.0, 0x1.b7cdfd9d7bdbbp-34}, AtanCase{0.3, 0.9, 0x1.4978fa3269ee1p-2},
                           AtanCase{1, 1, 0x1.921fb54442d18p-1}, AtanCase{2, 1, 0x1.1b6e192ebbe44p+0},
                           AtanCase{-1, -3, -0x1.68f095fdf593cp+1}, AtanCase{0.5, -0.001, 0x1.92a2c7a76658bp+0},
                           AtanCase{123.0, -456.0, 0x1.70666fbb97e94p+1}}) {
    SCOPED_TRACE(c.Y);
    EXPECT_LE(Ulps(Arc_Tangent2(c.Y, c.X), c.Angle), 1.0);
  }
}

TEST(PortableMath, WithinTwoUnitsInTheLastPlaceOfGlibc) {
#ifdef _WIN32
  GTEST_SKIP() << "the C library of MinGW-w64 (Windows' or Wine's) is not accurate to the last place: no reference";
#endif
  std::mt19937_64 random(7);
  // Seven radians is a little more than a full turn either way, so every quadrant is reached with
  // both signs.
  std::uniform_real_distribution<double> angle(-7, 7), unit(-1, 1);
  double worst = 0;
  for (int k = 0; k < 200000; ++k) {
    const double x = angle(random);
    double s, c;
    Sin_Cos(x, s, c);
    worst = std::max({worst, Ulps(s, std::sin(x)), Ulps(c, std::cos(x))});
    // The exponent cycles from -3 to 3, scaling y by 0.001 up to 1000 while z stays within 1, so
    // both flat and steep angles are tried.
    const double y = unit(random) * std::pow(10.0, k % 7 - 3), z = unit(random);
    worst = std::max(worst, Ulps(Arc_Tangent2(y, z), std::atan2(y, z)));
    const double degrees = angle(random) * 6;  // where the product with pi/180 is exact enough
    Sin_Cos_Degrees(degrees, s, c);
    worst = std::max({worst, Ulps(s, std::sin(degrees * std::numbers::pi / 180)),
                      Ulps(c, std::cos(degrees * std::numbers::pi / 180))});
  }
  EXPECT_LE(worst, 2.0);
}

TEST(PortableMath, ExactValuesAndQuadrants) {
  struct Case {
    double Degrees, Sine, Cosine;
  };
  // No tolerance: quarter turns must be exact in degrees, which going through radians can't give,
  // as the cosine near pi / 2 above shows. Whole turns drop out, so -540 acts as 180 and 720 + 90
  // as 90.
  for (const Case c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{270, -1, 0}, Case{-90, -1, 0},
                       Case{360, 0, 1}, Case{-540, 0, -1}, Case{720 + 90, 1, 0}}) {
    SCOPED_TRACE(c.Degrees);
    double s, cosine;
    Sin_Cos_Degrees(c.Degrees, s, cosine);
    EXPECT_EQ(s, c.Sine);
    EXPECT_EQ(cosine, c.Cosine);
    EXPECT_EQ(Cos_Degrees(c.Degrees), c.Cosine);
  }
  const double pi = std::numbers::pi;
  EXPECT_EQ(Arc_Tangent2(0, 1), 0);
  EXPECT_EQ(Arc_Tangent2(0, 0), 0);
  EXPECT_EQ(Arc_Tangent2(0, -1), pi);
  // The sign of a zero y still counts: on the negative x axis it decides between pi and -pi.
  EXPECT_EQ(Arc_Tangent2(-0.0, -1), -pi);
  EXPECT_EQ(Arc_Tangent2(1, 0), pi / 2);
  EXPECT_EQ(Arc_Tangent2(-1, 0), -pi / 2);
  EXPECT_EQ(Arc_Tangent2(1, 1), pi / 4);
  // Doubles near 2.36 lie about 4.4e-16 apart, so this allows a difference of two units.
  EXPECT_NEAR(Arc_Tangent2(1, -1), 3 * pi / 4, 1e-15);
  EXPECT_TRUE(std::isnan(Arc_Tangent2(std::nan(""), 1)));
  double s, c;
  Sin_Cos(std::numeric_limits<double>::infinity(), s, c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

}  // namespace
}  // namespace korvelin
