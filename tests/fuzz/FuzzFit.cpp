// Fuzz target for the FIT reader on its own: bytes as a FIT file are read into a route.
// A file must either be read, with every point and course point holding what the reader
// promises (positions in range, finite values), or be refused with a reason that belongs to
// no line, or be told cut short (then nothing of it is read, and it is read again as the
// rider's salvage asks, under the same checks); anything else (a crash, another exception,
// a broken invariant) is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/CourseError.h"
#include "course/Message.h"
#include "format/RouteFile.h"
#include "format/fit/FitReader.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace korvelin;

bool Is_Position(double Latitude, double Longitude) {
  return std::isfinite(Latitude) && std::isfinite(Longitude) && std::abs(Latitude) <= 90 && std::abs(Longitude) <= 180;
}

bool Is_Finite(const std::optional<double>& Value) { return !Value || std::isfinite(*Value); }

// The checks of one read; Salvage as Read_FitFile takes it.
void Check_Read(std::string_view Bytes, bool Salvage) {
  RouteFile route;
  try {
    route = Read_FitFile(Bytes, Salvage);
  } catch (const CourseError& error) {
    KORVELIN_FUZZ_CHECK(!error.reason().empty());
    KORVELIN_FUZZ_CHECK(error.line() == 0);
    return;
  }
  KORVELIN_FUZZ_CHECK(route.Format == "FIT");
  if (route.CutShort) {
    // Told cut short: nothing of it is read, and only when salvage was not asked for.
    KORVELIN_FUZZ_CHECK(!Salvage);
    KORVELIN_FUZZ_CHECK(route.Points.empty() && route.Waypoints.empty());
    KORVELIN_FUZZ_CHECK(!English_Text(*route.CutShort).empty());
    Check_Read(Bytes, true);
    return;
  }
  KORVELIN_FUZZ_CHECK(!route.Version.empty());
  // A file without a positioned record gives no points and no source.
  KORVELIN_FUZZ_CHECK((route.Source == RouteFile::Kind::Track) == !route.Points.empty());
  KORVELIN_FUZZ_CHECK(route.Source != RouteFile::Kind::Route);
  for (const RoutePoint& point : route.Points) {
    KORVELIN_FUZZ_CHECK(Is_Position(point.Latitude, point.Longitude));
    KORVELIN_FUZZ_CHECK(Is_Finite(point.Elevation) && Is_Finite(point.Time) && Is_Finite(point.Distance));
    KORVELIN_FUZZ_CHECK(!point.Shape);
  }
  for (const RouteWaypoint& waypoint : route.Waypoints) {
    if (waypoint.Positioned) KORVELIN_FUZZ_CHECK(Is_Position(waypoint.Latitude, waypoint.Longitude));
    KORVELIN_FUZZ_CHECK(Is_Finite(waypoint.Distance));
    KORVELIN_FUZZ_CHECK(!waypoint.Type.empty());
  }
  KORVELIN_FUZZ_CHECK(Is_Finite(route.Time));
  for (const std::string& note : route.Notes) KORVELIN_FUZZ_CHECK(!note.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Check_Read(std::string_view(reinterpret_cast<const char*>(Data), Size), false);
  return 0;
}
