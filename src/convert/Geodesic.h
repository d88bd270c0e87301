// The length of the shortest path between two positions on the WGS84 ellipsoid, computed
// only with the operations IEEE 754 rounds exactly and the fixed series of PortableMath, so
// that every platform and compiler gives the same bits: a course's distances are the same
// bytes on Linux and on Windows. It agrees with GeographicLib's geodesic to within a few
// units in the last place.
#pragma once

namespace korvelin {

// Metres along the geodesic from (Latitude1, Longitude1) to (Latitude2, Longitude2), in
// degrees. Latitudes lie within -90..90; longitudes may be any finite value. The same for
// both orders of the two points. NaN when any input is NaN or a latitude lies outside.
double Geodesic_Meters(double Latitude1, double Longitude1, double Latitude2, double Longitude2) noexcept;

}  // namespace korvelin
