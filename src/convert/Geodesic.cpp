#include "convert/Geodesic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "course/PortableMath.h"

// The inverse problem solved on the auxiliary sphere: the azimuth at the first point is found
// by Newton's method (with bisection where Newton would leave the bracket) so that the
// longitude difference on the ellipsoid is met; the distance, the longitude correction and
// the reduced length are integrals over the spherical arc, taken by Gauss-Legendre
// quadrature. (C. F. F. Karney, "Algorithms for geodesics", J. Geodesy 87 (2013), gives the
// equations; the series there are replaced by the quadrature.)

namespace korvelin {
namespace {

constexpr double A = 6378137.0;
constexpr double F = 1 / 298.257223563;
constexpr double OneMinusF = 1 - F;
constexpr double B = A * OneMinusF;
constexpr double E2 = F * (2 - F);
constexpr double Ep2 = E2 / (OneMinusF * OneMinusF);
constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr double RadiansPerDegree = 0x1.1df46a2529d39p-6;
const double Tiny = std::sqrt(std::numeric_limits<double>::min());

double Sq(double x) { return x * x; }
double Hypot(double x, double y) { return std::sqrt(x * x + y * y); }
void Normalise(double& s, double& c) {
  const double r = Hypot(s, c);
  s /= r;
  c /= r;
}

// Gauss-Legendre nodes (the positive ones) and weights of 2, 4 and 8 points on -1..1.
constexpr double Node2[] = {0x1.279a74590331cp-1}, Weight2[] = {0x1.0000000000000p+0};
constexpr double Node4[] = {0x1.5c23fd9dd3dfcp-2, 0x1.b8e6dbcf63985p-1};
constexpr double Weight4[] = {0x1.4de5f840c24cap-1, 0x1.64340f7e7b66bp-2};
constexpr double Node8[] = {0x1.77ac94f3c7345p-3, 0x1.0d129583284b4p-1, 0x1.97e4ab249f41ep-1, 0x1.ebab1cb0acc67p-1};
constexpr double Weight8[] = {0x1.736360b199343p-2, 0x1.413c50a255615p-2, 0x1.c76fb531d2b96p-3, 0x1.9ea1d04ca0374p-4};

// The integrals over sigma from Sigma1 to Sigma1 + Length of, with dn = sqrt(1 + k2 sin^2):
// dn (distance / b), (2 - f) / (1 + (1 - f) dn) (longitude correction) and dn - 1/dn (for
// the reduced length).
struct ArcIntegrals {
  double Distance = 0, Longitude = 0, Reduced = 0;
};

void Add_Node(double Sigma, double Weight, double K2, ArcIntegrals& Sum) {
  double s, c;
  Sin_Cos(Sigma, s, c);
  const double dn = std::sqrt(1 + K2 * s * s);
  Sum.Distance += Weight * dn;
  Sum.Longitude += Weight * ((2 - F) / (1 + OneMinusF * dn));
  Sum.Reduced += Weight * (dn - 1 / dn);
}

// Gauss-Legendre on one piece; the number of points is enough for the integrands (analytic,
// the nearest singularity more than 3 away from the real axis) to 1e-17 on a piece that
// short.
ArcIntegrals Integrate_Piece(double From, double Length, double K2) {
  const double half = Length / 2, middle = From + half;
  const double* nodes = Node8;
  const double* weights = Weight8;
  int count = 4;
  if (Length < 1e-4)
    nodes = Node2, weights = Weight2, count = 1;
  else if (Length < 1e-2)
    nodes = Node4, weights = Weight4, count = 2;
  ArcIntegrals sum;
  for (int k = 0; k < count; ++k) {
    Add_Node(middle - half * nodes[k], weights[k], K2, sum);
    Add_Node(middle + half * nodes[k], weights[k], K2, sum);
  }
  sum.Distance *= half;
  sum.Longitude *= half;
  sum.Reduced *= half;
  return sum;
}

ArcIntegrals Integrate_Arc(double Sigma1, double Length, double K2) {
  constexpr double LongestPiece = 0.3;
  if (Length <= LongestPiece) return Integrate_Piece(Sigma1, Length, K2);
  const int pieces = static_cast<int>(std::ceil(Length / LongestPiece));
  const double piece = Length / pieces;
  ArcIntegrals total;
  for (int k = 0; k < pieces; ++k) {
    const ArcIntegrals part = Integrate_Piece(Sigma1 + k * piece, piece, K2);
    total.Distance += part.Distance;
    total.Longitude += part.Longitude;
    total.Reduced += part.Reduced;
  }
  return total;
}

// The reduced latitude of a latitude in degrees, as its sine and cosine.
void Reduced_Latitude(double Latitude, double& Sine, double& Cosine) {
  double s, c;
  Sin_Cos_Degrees(Latitude, s, c);
  Sine = OneMinusF * s;
  Cosine = c;
  Normalise(Sine, Cosine);
  Cosine = std::max(Tiny, Cosine);
}

// The two points, reduced latitudes (first point south of the equator, at least as far
// from it as the second) and the longitude difference (0..pi, its sine and cosine).
struct Ends {
  double Sbet1, Cbet1, Sbet2, Cbet2, Dn1, Dn2, Lam12, Slam12, Clam12;
};

// The arc from the first point heading at azimuth (Salp1, Calp1) to the second point's
// latitude: the arc's length and integrals, and how far its longitude falls short of or
// beyond the second point's (V, with dV its derivative by the azimuth).
struct Arc {
  double Sigma1 = 0, Sig12 = 0, Salp0 = 0, K2 = 0;
  double Ssig1 = 0, Csig1 = 0, Ssig2 = 0, Csig2 = 0, Calp2 = 0;
  ArcIntegrals Integrals;
  double V = 0, DV = 0;
};

Arc Lambda12(const Ends& E, double Salp1, double Calp1, bool Derivative) {
  Arc arc;
  // On the equator heading due east, lean to the south a little so that sigma1 is defined.
  if (E.Sbet1 == 0 && Calp1 == 0) Calp1 = -Tiny;
  arc.Salp0 = Salp1 * E.Cbet1;
  const double calp0 = Hypot(Calp1, Salp1 * E.Sbet1);
  arc.Ssig1 = E.Sbet1;
  const double somg1 = arc.Salp0 * E.Sbet1;
  arc.Csig1 = Calp1 * E.Cbet1;
  const double comg1 = arc.Csig1;
  Normalise(arc.Ssig1, arc.Csig1);
  // Clairaut: the azimuth at the second latitude, its cosine taken from the difference of
  // the squared cosines (or sines) of the latitudes, whichever is exact.
  arc.Calp2 = (E.Cbet2 != E.Cbet1 || std::fabs(E.Sbet2) != -E.Sbet1)
                  ? std::sqrt(Sq(Calp1 * E.Cbet1) + (E.Cbet1 < -E.Sbet1 ? (E.Cbet2 - E.Cbet1) * (E.Cbet1 + E.Cbet2)
                                                                        : (E.Sbet1 - E.Sbet2) * (E.Sbet1 + E.Sbet2))) /
                        E.Cbet2
                  : std::fabs(Calp1);
  arc.Ssig2 = E.Sbet2;
  const double somg2 = arc.Salp0 * E.Sbet2;
  arc.Csig2 = arc.Calp2 * E.Cbet2;
  const double comg2 = arc.Csig2;
  Normalise(arc.Ssig2, arc.Csig2);
  arc.Sig12 = Arc_Tangent2(std::max(0.0, arc.Csig1 * arc.Ssig2 - arc.Ssig1 * arc.Csig2),
                           arc.Csig1 * arc.Csig2 + arc.Ssig1 * arc.Ssig2);
  arc.Sigma1 = Arc_Tangent2(arc.Ssig1, arc.Csig1);
  arc.K2 = Ep2 * calp0 * calp0;
  arc.Integrals = Integrate_Arc(arc.Sigma1, arc.Sig12, arc.K2);
  // omega12 on the sphere, less the longitude difference sought (turned by it, so that the
  // difference is exact even near pi), less the ellipsoid's correction.
  const double somg12 = std::max(0.0, comg1 * somg2 - somg1 * comg2);
  const double comg12 = comg1 * comg2 + somg1 * somg2;
  const double eta = Arc_Tangent2(somg12 * E.Clam12 - comg12 * E.Slam12, comg12 * E.Clam12 + somg12 * E.Slam12);
  arc.V = eta - F * arc.Salp0 * arc.Integrals.Longitude;
  if (Derivative) {
    if (arc.Calp2 == 0) {
      arc.DV = -2 * OneMinusF * E.Dn1 / E.Sbet1;
    } else {
      const double m12b = E.Dn2 * (arc.Csig1 * arc.Ssig2) - E.Dn1 * (arc.Ssig1 * arc.Csig2) -
                          arc.Csig1 * arc.Csig2 * arc.Integrals.Reduced;
      arc.DV = OneMinusF * m12b / (arc.Calp2 * E.Cbet2);
    }
  }
  return arc;
}

double Reduced_Length(const Ends& E, const Arc& Arc) {
  return B * (E.Dn2 * (Arc.Csig1 * Arc.Ssig2) - E.Dn1 * (Arc.Ssig1 * Arc.Csig2) -
              Arc.Csig1 * Arc.Csig2 * Arc.Integrals.Reduced);
}

}  // namespace

double Geodesic_Meters(double Latitude1, double Longitude1, double Latitude2, double Longitude2) noexcept {
  if (!(std::fabs(Latitude1) <= 90 && std::fabs(Latitude2) <= 90) || !std::isfinite(Longitude1) ||
      !std::isfinite(Longitude2))
    return std::numeric_limits<double>::quiet_NaN();
  // The longitude difference in 0..180: the distance is the same mirrored east to west.
  double lon12 = std::fmod(Longitude2, 360.0) - std::fmod(Longitude1, 360.0);
  lon12 = std::fmod(lon12, 360.0);
  if (lon12 > 180) lon12 -= 360;
  if (lon12 < -180) lon12 += 360;
  lon12 = std::fabs(lon12);
  // The first point the one farther from the equator, in the south (mirrored north to south).
  if (std::fabs(Latitude1) < std::fabs(Latitude2)) std::swap(Latitude1, Latitude2);
  if (Latitude1 > 0) {
    Latitude1 = -Latitude1;
    Latitude2 = -Latitude2;
  }
  Latitude1 += 0.0;
  Latitude2 += 0.0;

  Ends e{};
  Reduced_Latitude(Latitude1, e.Sbet1, e.Cbet1);
  Reduced_Latitude(Latitude2, e.Sbet2, e.Cbet2);
  // Latitudes equal in size give exactly equal reduced ones.
  if (e.Cbet1 < -e.Sbet1) {
    if (e.Cbet2 == e.Cbet1) e.Sbet2 = e.Sbet2 < 0 ? e.Sbet1 : -e.Sbet1;
  } else if (std::fabs(e.Sbet2) == -e.Sbet1) {
    e.Cbet2 = e.Cbet1;
  }
  e.Dn1 = std::sqrt(1 + Ep2 * Sq(e.Sbet1));
  e.Dn2 = std::sqrt(1 + Ep2 * Sq(e.Sbet2));
  e.Lam12 = lon12 * RadiansPerDegree;
  Sin_Cos_Degrees(lon12, e.Slam12, e.Clam12);

  // Along a meridian (or over a pole): the azimuth is 0 or 180 degrees, unless a shorter path
  // leaves the meridian (a conjugate point comes first).
  if (Latitude1 == -90 || e.Slam12 == 0) {
    const Arc arc = Lambda12(e, e.Slam12, e.Clam12, false);
    if (arc.Sig12 < 1 || Reduced_Length(e, arc) >= 0) return arc.Sig12 < 3 * Tiny ? 0 : B * arc.Integrals.Distance;
  }
  // Along the equator, while that is the shortest path.
  if (e.Sbet1 == 0 && lon12 <= OneMinusF * 180) return A * e.Lam12;

  // A first azimuth from the sphere whose longitudes are scaled to the mean latitude.
  const double sbetm2 = Sq(e.Sbet1 + e.Sbet2) / (Sq(e.Sbet1 + e.Sbet2) + Sq(e.Cbet1 + e.Cbet2));
  const double dnm = std::sqrt(1 + Ep2 * sbetm2);
  double somg12, comg12;
  Sin_Cos(e.Lam12 / (OneMinusF * dnm), somg12, comg12);
  const double sbet12 = e.Sbet2 * e.Cbet1 - e.Cbet2 * e.Sbet1;
  const double sbet12a = e.Sbet2 * e.Cbet1 + e.Cbet2 * e.Sbet1;
  double salp1 = e.Cbet2 * somg12;
  double calp1 = comg12 >= 0 ? sbet12 + e.Cbet2 * e.Sbet1 * Sq(somg12) / (1 + comg12)
                             : sbet12a - e.Cbet2 * e.Sbet1 * Sq(somg12) / (1 - comg12);
  if (!(salp1 > 0)) salp1 = Tiny;
  Normalise(salp1, calp1);

  // The azimuth lies between 0 and 180 degrees, where V grows with it.
  double salp1a = Tiny, calp1a = 1, salp1b = Tiny, calp1b = -1;
  bool nearlyThere = false, bracketClosed = false;
  Arc arc;
  constexpr int NewtonSteps = 20, MostSteps = NewtonSteps + 120;
  for (int step = 0; step < MostSteps; ++step) {
    arc = Lambda12(e, salp1, calp1, step < NewtonSteps);
    const double v = arc.V;
    if (bracketClosed || !(std::fabs(v) >= (nearlyThere ? 8 : 1) * Epsilon)) break;
    if (v > 0 && (step > NewtonSteps || calp1 / salp1 > calp1b / salp1b)) {
      salp1b = salp1;
      calp1b = calp1;
    } else if (v < 0 && (step > NewtonSteps || calp1 / salp1 < calp1a / salp1a)) {
      salp1a = salp1;
      calp1a = calp1;
    }
    if (step < NewtonSteps && arc.DV > 0) {
      const double turn = -v / arc.DV;
      if (std::fabs(turn) < 3.14159) {
        double sturn, cturn;
        Sin_Cos(turn, sturn, cturn);
        const double turned = salp1 * cturn + calp1 * sturn;
        if (turned > 0) {
          calp1 = calp1 * cturn - salp1 * sturn;
          salp1 = turned;
          Normalise(salp1, calp1);
          nearlyThere = std::fabs(v) <= 16 * Epsilon;
          continue;
        }
      }
    }
    // Bisection, when Newton would leave the bracket or does not converge.
    salp1 = (salp1a + salp1b) / 2;
    calp1 = (calp1a + calp1b) / 2;
    Normalise(salp1, calp1);
    nearlyThere = false;
    constexpr double Closed = Epsilon * 0x1p-26;  // far below a nanometre
    bracketClosed =
        std::fabs(salp1a - salp1) + (calp1a - calp1) < Closed || std::fabs(salp1 - salp1b) + (calp1 - calp1b) < Closed;
  }
  return B * arc.Integrals.Distance;
}

}  // namespace korvelin
