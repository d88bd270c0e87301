// Sine, cosine and arctangent that give the same bits on every platform and compiler: fixed
// series evaluated with the operations IEEE 754 rounds exactly (+, -, *, /, sqrt), never the
// C library's, whose last bit differs between glibc, MinGW-w64 and Windows. Every number
// derived from them for a written file (the geodesic's distances, the nearness of course
// points and waypoints) is thus the same on Linux and on Windows. Accurate to about one unit
// in the last place.
#pragma once

#include <cmath>

namespace korvelin {

// The sine and cosine of Radians, for |Radians| up to about 1e6 (beyond, the reduction by
// pi/2 loses accuracy but stays the same on every platform). NaN or infinity gives NaN.
void Sin_Cos(double Radians, double& Sine, double& Cosine) noexcept;

// The sine and cosine of an angle in degrees, reduced exactly to within 45 degrees first: the
// multiples of 90 degrees give exact 0, 1 and -1. NaN or infinity gives NaN.
void Sin_Cos_Degrees(double Degrees, double& Sine, double& Cosine) noexcept;

// The cosine of an angle in degrees, as Sin_Cos_Degrees gives it.
double Cos_Degrees(double Degrees) noexcept;

// sqrt(X * X + Y * Y), rounded as IEEE 754 rounds each operation (std::hypot is the C
// library's and may differ in the last bit); for lengths on a plane of metres, far from
// overflow.
inline double Plane_Length(double X, double Y) noexcept { return std::sqrt(X * X + Y * Y); }

// The angle in radians, in -pi..pi, of the point (X, Y), as atan2(Y, X) defines it (the
// sign of a zero Y is kept; (0, 0) gives 0, or pi when X is -0). NaN in gives NaN.
double Arc_Tangent2(double Y, double X) noexcept;

}  // namespace korvelin
