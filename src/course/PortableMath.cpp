#include "course/PortableMath.h"

#include <cmath>
#include <limits>

namespace korvelin {
namespace {

constexpr double Pi = 0x1.921fb54442d18p+1, PiLow = 0x1.1a62633145c07p-53;
constexpr double HalfPi = 0x1.921fb54442d18p+0, HalfPiLow = 0x1.1a62633145c07p-54;
// pi/2 in three parts for the reduction: the first two have 33 bits, so that q times them is
// exact; together they hold pi/2 to 119 bits, so that even next to a multiple of pi/2 the
// reduced angle is good to its last place.
constexpr double HalfPi1 = 0x1.921fb54400000p+0, HalfPi2 = 0x1.0b4611a600000p-34, HalfPi3 = 0x1.3198a2e037073p-69;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double RadiansPerDegree = 0x1.1df46a2529d39p-6;

// Taylor series on |x| <= pi/4 (a little beyond is harmless): the terms left out are below
// 1e-18 of the result.
double Sine_Near0(double x) {
  const double z = x * x;
  const double tail = -0x1.5555555555555p-3 +
                      z * (0x1.1111111111111p-7 +
                           z * (-0x1.a01a01a01a01ap-13 +
                                z * (0x1.71de3a556c734p-19 +
                                     z * (-0x1.ae64567f544e4p-26 +
                                          z * (0x1.6124613a86d09p-33 +
                                               z * (-0x1.ae7f3e733b81fp-41 +
                                                    z * (0x1.952c77030ad4ap-49 + z * -0x1.2f49b46814157p-57)))))));
  return x + x * z * tail;
}

double Cosine_Near0(double x) {
  const double z = x * x;
  const double tail =
      0x1.5555555555555p-5 +
      z * (-0x1.6c16c16c16c17p-10 +
           z * (0x1.a01a01a01a01ap-16 +
                z * (-0x1.27e4fb7789f5cp-22 +
                     z * (0x1.1eed8eff8d898p-29 +
                          z * (-0x1.93974a8c07c9dp-37 + z * (0x1.ae7f3e733b81fp-45 + z * -0x1.6827863b97d97p-53))))));
  const double half = 0.5 * z;
  const double w = 1 - half;
  // 1 - z/2 rounded, and what that rounding lost, added back with the rest of the series.
  return w + (((1 - w) - half) + z * z * tail);
}

// Sine and cosine of Reduced (|Reduced| <= about pi/4) turned by Quarter quarter turns.
void Turned(double Reduced, long long Quarter, double& Sine, double& Cosine) {
  const double s = Sine_Near0(Reduced), c = Cosine_Near0(Reduced);
  switch (Quarter & 3) {
    case 0:
      Sine = s, Cosine = c;
      break;
    case 1:
      Sine = c, Cosine = -s;
      break;
    case 2:
      Sine = -s, Cosine = -c;
      break;
    default:
      Sine = -c, Cosine = s;
      break;
  }
  // No -0 from a zero cosine.
  Cosine += 0.0;
}

// atan(j/8), j = 1..8, in two parts each.
constexpr double AtanHigh[9] = {0,
                                0x1.fd5ba9aac2f6ep-4,
                                0x1.f5b75f92c80ddp-3,
                                0x1.6f61941e4def1p-2,
                                0x1.dac670561bb4fp-2,
                                0x1.1e00babdefeb4p-1,
                                0x1.4978fa3269ee1p-1,
                                0x1.700a7c5784634p-1,
                                0x1.921fb54442d18p-1};
constexpr double AtanLow[9] = {0,
                               -0x1.cd37686760c17p-59,
                               0x1.8ab6e3cf7afbdp-57,
                               -0x1.c63aae6f6e918p-56,
                               0x1.a2b7f222f65e2p-56,
                               -0x1.928df287a668fp-58,
                               0x1.2419a87f2a458p-56,
                               -0x1.8c34d25aadef6p-56,
                               0x1.1a62633145c07p-55};

// atan(u) for |u| <= 1/16 by its series; the terms left out are below 1e-19 of the result.
double Atan_Near0(double u) {
  const double z = u * u;
  const double tail =
      -0x1.5555555555555p-2 +
      z * (0x1.999999999999ap-3 +
           z * (-0x1.2492492492492p-3 +
                z * (0x1.c71c71c71c71cp-4 +
                     z * (-0x1.745d1745d1746p-4 +
                          z * (0x1.3b13b13b13b14p-4 + z * (-0x1.1111111111111p-4 + z * 0x1.e1e1e1e1e1e1ep-5))))));
  return u + u * z * tail;
}

// atan(t) for 0 <= t <= 1: atan(c) + atan((t - c) / (1 + t c)) with c = j/8 the nearest eighth
// (t - c is exact there).
double Atan_UpTo1(double t) {
  const int j = static_cast<int>(t * 8 + 0.5);
  if (j == 0) return Atan_Near0(t);
  const double c = j / 8.0;
  const double u = (t - c) / (1 + t * c);
  return AtanHigh[j] + (AtanLow[j] + Atan_Near0(u));
}

}  // namespace

void Sin_Cos(double Radians, double& Sine, double& Cosine) noexcept {
  if (!std::isfinite(Radians)) {
    Sine = Cosine = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  const double q = std::nearbyint(Radians * TwoOverPi);
  const double reduced = ((Radians - q * HalfPi1) - q * HalfPi2) - q * HalfPi3;
  Turned(reduced, static_cast<long long>(std::fmod(q, 4.0)), Sine, Cosine);
}

void Sin_Cos_Degrees(double Degrees, double& Sine, double& Cosine) noexcept {
  if (!std::isfinite(Degrees)) {
    Sine = Cosine = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // Exact: the multiple of 90 is an integer and the remainder fits in the bits of Degrees.
  const double whole = std::fmod(Degrees, 360.0);
  const double q = std::nearbyint(whole / 90);
  const double reduced = whole - q * 90;
  Turned(reduced * RadiansPerDegree, static_cast<long long>(q) + 4, Sine, Cosine);
}

double Cos_Degrees(double Degrees) noexcept {
  double s, c;
  Sin_Cos_Degrees(Degrees, s, c);
  return c;
}

double Arc_Tangent2(double Y, double X) noexcept {
  if (std::isnan(X) || std::isnan(Y)) return std::numeric_limits<double>::quiet_NaN();
  const double ax = std::fabs(X), ay = std::fabs(Y);
  double angle;
  if (ay == 0 && ax == 0)
    angle = 0;
  else if (std::isinf(ax) && std::isinf(ay))
    angle = AtanHigh[8];
  else if (ay <= ax)
    angle = Atan_UpTo1(ay / ax);
  else
    angle = HalfPi - Atan_UpTo1(ax / ay) + HalfPiLow;
  if (std::signbit(X)) angle = (Pi - angle) + PiLow;
  return std::signbit(Y) ? -angle : angle;
}

}  // namespace korvelin
