// The units the window shows distances and altitudes in: kilometres and metres, or miles
// and feet. Plain functions without Qt, shared by the summary, the map's scale bar, the
// profile's axes and the course point list.
#pragma once

#include <string>

namespace korvelin {

enum class UnitSystem {
  Metric,    // km, m
  Imperial,  // mi, ft
};

inline constexpr double MetresPerMile = 1609.344;
inline constexpr double MetresPerFoot = 0.3048;

// Kilometres in the distance unit of Units (km or mi).
double Distance_InUnit(double Kilometres, UnitSystem Units) noexcept;
// Metres in the altitude unit of Units (m or ft).
double Altitude_InUnit(double Metres, UnitSystem Units) noexcept;
// The inverse: a distance in Units' unit, in kilometres.
double Kilometres_FromUnit(double Distance, UnitSystem Units) noexcept;
const char* Distance_Unit(UnitSystem Units) noexcept;  // "km" or "mi"
const char* Altitude_Unit(UnitSystem Units) noexcept;  // "m" or "ft"
// The unit of short distances, for a scale bar below one km or mile: "m" or "ft".
const char* Short_Unit(UnitSystem Units) noexcept;

// "Metric" / "Imperial", as the setting keeps it; anything else reads as Metric.
std::string Unit_Name(UnitSystem Units);
UnitSystem Read_UnitName(const std::string& Name) noexcept;

// A scale bar: the longest round length (1, 2 or 5 times a power of ten, in the unit shown)
// whose bar is at most MaxPixels long at MetresPerPixel on the ground; in metres on the
// ground, with its text ("500 m", "2 km", "1000 ft", "5 mi"). Short lengths are in m or ft,
// from one km or mile on in km or mi.
struct ScaleBar {
  double Metres = 0;
  double Pixels = 0;
  std::string Text;
};
ScaleBar Choose_ScaleBar(double MetresPerPixel, double MaxPixels, UnitSystem Units);

}  // namespace korvelin
