// Which Garmin unit `korvelin-convert --device MOUNT|auto` writes to: the unit at MOUNT, or
// the one unit mounted on this system; the one line that says why there is none, and the one
// that says it may be unplugged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/DeviceOutput.h"

namespace korvelin::cli {

// What tells a rider how to make a unit appear, at the end of a "no unit" line.
inline constexpr const char* ConnectUnitAdvice =
    "connect it by USB in mass storage mode, or give its folder with --device MOUNT";

// The line said once all courses of a run are on the unit at Root (forced to disk with
// their folders): `the unit "<Root>" may now be ejected: the courses written are on its disk`.
[[nodiscard]] std::string Unit_EjectLine(const std::string& Root);

// The unit Device names: "auto" for the one unit among Volumes (Volumes_ToSearch() as the
// program calls it), else the volume at the folder Device. Returns none with Failure set to
// one line (without a line end) when there is no unit ("no Garmin unit found: ..." with
// ConnectUnitAdvice; a folder that is none or holds no Garmin/GarminDevice.xml, such as a USB
// stick, likewise), when auto finds several (each listed, asking for --device MOUNT), or
// when the unit's GarminDevice.xml cannot be used (its path and the reason). Writes nothing.
[[nodiscard]] std::optional<UnitTarget> Choose_Unit(const std::string& Device, const std::vector<std::string>& Volumes,
                                                    std::string& Failure);

}  // namespace korvelin::cli
