/*
 * Converts kilometres and metres to the unit shown and distances back, names the units, and
 * chooses the map's scale bar. The functions keep no state; the imperial conversions rest on
 * MetresPerMile and MetresPerFoot, and metric values pass through unchanged. Choose_ScaleBar
 * compares lengths in metres and goes back to the shown unit for its text.
 */
#include "window/Units.h"

#include <cmath>
#include <cstdio>

namespace korvelin {

double Distance_InUnit(double Kilometres, UnitSystem Units) noexcept {
  return Units == UnitSystem::Imperial ? Kilometres * 1000 / MetresPerMile : Kilometres;
}

double Altitude_InUnit(double Metres, UnitSystem Units) noexcept {
  return Units == UnitSystem::Imperial ? Metres / MetresPerFoot : Metres;
}

double Kilometres_FromUnit(double Distance, UnitSystem Units) noexcept {
  return Units == UnitSystem::Imperial ? Distance * MetresPerMile / 1000 : Distance;
}

const char* Distance_Unit(UnitSystem Units) noexcept { return Units == UnitSystem::Imperial ? "mi" : "km"; }
const char* Altitude_Unit(UnitSystem Units) noexcept { return Units == UnitSystem::Imperial ? "ft" : "m"; }
const char* Short_Unit(UnitSystem Units) noexcept { return Units == UnitSystem::Imperial ? "ft" : "m"; }

std::string Unit_Name(UnitSystem Units) { return Units == UnitSystem::Imperial ? "Imperial" : "Metric"; }

UnitSystem Read_UnitName(const std::string& Name) noexcept {
  return Name == "Imperial" ? UnitSystem::Imperial : UnitSystem::Metric;
}

// At 10 m per pixel and 150 pixels, 1500 m fit. In metres the candidate 1000 is refused as a whole
// kilometre; in kilometres 1 fits, giving "1 km" at 100 pixels. In imperial units the same room
// gives "2000 ft", since 5000 ft is too long and no whole mile fits.
ScaleBar Choose_ScaleBar(double MetresPerPixel, double MaxPixels, UnitSystem Units) {
  ScaleBar Bar;
  // Written as a negation so that NaN is refused along with zero and negative values; the bar then
  // stays empty.
  if (!(MetresPerPixel > 0) || !(MaxPixels > 0)) return Bar;
  const double ShortUnit = Units == UnitSystem::Imperial ? MetresPerFoot : 1;
  const double LongUnit = Units == UnitSystem::Imperial ? MetresPerMile : 1000;
  const double Longest = MetresPerPixel * MaxPixels;  // metres
  // The round lengths in the short unit, then in the long one, the longest that fits.
  double Best = 0;
  bool InLong = false;
  for (const bool Long : {false, true}) {
    const double Unit = Long ? LongUnit : ShortUnit;
    const double Most = Longest / Unit;
    if (Most <= 0) continue;
    const double Power = std::pow(10.0, std::floor(std::log10(Most)));
    for (const double Step : {5.0, 2.0, 1.0}) {
      const double Length = Step * Power;
      if (Length > Most) continue;
      // Short units only below one long unit, long ones from one on.
      if (!Long && Length * Unit >= LongUnit) continue;
      if (Long && Length < 1) continue;
      if (Length * Unit > Best) {
        Best = Length * Unit;
        InLong = Long;
      }
      // Steps run from long to short, so the first to get this far is the unit's longest.
      break;
    }
  }
  if (Best <= 0) return Bar;
  Bar.Metres = Best;
  Bar.Pixels = Best / MetresPerPixel;
  const double Shown = Best / (InLong ? LongUnit : ShortUnit);
  char Text[64];
  std::snprintf(Text, sizeof Text, "%g %s", Shown, InLong ? Distance_Unit(Units) : Short_Unit(Units));
  Bar.Text = Text;
  return Bar;
}

}  // namespace korvelin
