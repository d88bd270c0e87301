#include "convert/RouteCourse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>

#include "convert/Altitudes.h"
#include "convert/CourseNames.h"
#include "convert/Densify.h"
#include "convert/Distances.h"
#include "convert/Prepare.h"
#include "convert/TimeCorrection.h"
#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr double SecondsPerDay = 86400;
// Metres per degree of latitude on a sphere of the Earth's mean radius, for finding the
// nearest place on the track on a plane around a waypoint.
constexpr double MetresPerDegree = 6371008.8 * std::numbers::pi / 180.0;

constexpr std::array<std::string_view, 16> PointTypes = {
    "Generic",  "Summit",    "Valley",       "Water",        "Food",         "Danger",       "Left",          "Right",
    "Straight", "First Aid", "4th Category", "3rd Category", "2nd Category", "1st Category", "Hors Category", "Sprint",
};

bool Equal_NoCase(std::string_view A, std::string_view B) noexcept {
  const auto lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

// The Training Center point type that Text names, if it names one.
std::optional<std::string_view> Point_Type(std::string_view Text) {
  const std::string clean = Clean_Text(Text);
  for (const std::string_view type : PointTypes)
    if (Equal_NoCase(clean, type)) return type;
  return std::nullopt;
}

std::string Time_Text(double Serial) { return Write_SerialTime(Serial).value_or(std::string()); }

std::string Speed_Text(double Kmh) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f km/h", Kmh);
  return text;
}

// The lines of the course as they are written, with the GPX line each comes from.
class CourseWriter {
 public:
  void Line(std::string_view Text, long long From) {
    text_.append(Text).append("\r\n");
    Origin(From);
  }
  void Element(std::string_view Indent, std::string_view Name, std::string_view Value, long long From) {
    std::string line(Indent);
    line.append("<").append(Name).append(">").append(Value).append("</").append(Name).append(">");
    Line(line, From);
  }
  void Position(std::string_view Indent, std::string_view Name, double Latitude, double Longitude, long long From) {
    const std::string inner = std::string(Indent) + "  ";
    Line(std::string(Indent) + "<" + std::string(Name) + ">", From);
    Element(inner, "LatitudeDegrees", Write_Number(Latitude), From);
    Element(inner, "LongitudeDegrees", Write_Number(Longitude), From);
    Line(std::string(Indent) + "</" + std::string(Name) + ">", From);
  }
  void Block(const TrackPointData& Point, long long From) {
    char block[BlockTextCapacity];
    const std::size_t size = Write_BlockText(Point, block);
    text_.append(block, size);
    for (std::size_t k = 0; k < BlockLines; ++k) Origin(From);
  }
  RouteCourse Finish(std::vector<std::string> Notes) {
    RouteCourse course;
    course.Text = std::move(text_);
    course.Origins = std::move(origins_);
    course.Notes = std::move(Notes);
    return course;
  }

 private:
  void Origin(long long From) { origins_.push_back(From > 0 ? static_cast<std::size_t>(From - 1) : 0); }

  std::string text_;
  std::vector<std::size_t> origins_;
};

// A waypoint's place on the track: on the segment from point Segment to the next, Fraction
// of the way, and the position there.
struct TrackPlace {
  std::size_t Segment = 0;
  double Fraction = 0;
  TrackPointData At;
  double Meters = 0;  // from the waypoint
};

void Fill_Place(const TrackPointTable& Track, const RouteWaypoint& Waypoint, TrackPlace& best);

// The place on the track's segments nearest to the waypoint, judged on the plane around it.
TrackPlace Nearest_Place(const TrackPointTable& Track, const RouteWaypoint& Waypoint) {
  const double eastScale = std::cos(Waypoint.Latitude * std::numbers::pi / 180.0) * MetresPerDegree;
  const auto plane = [&](const TrackPointData& P) {
    return std::pair<double, double>{std::remainder(P.LongitudeDegrees - Waypoint.Longitude, 360.0) * eastScale,
                                     (P.LatitudeDegrees - Waypoint.Latitude) * MetresPerDegree};
  };
  TrackPlace best;
  double bestDistance = std::hypot(plane(Track[0].Point).first, plane(Track[0].Point).second);
  for (std::size_t k = 0; k + 1 < Track.size(); ++k) {
    const auto [ax, ay] = plane(Track[k].Point);
    const auto [bx, by] = plane(Track[k + 1].Point);
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double fraction = length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
    const double distance = std::hypot(ax + fraction * dx, ay + fraction * dy);
    if (distance < bestDistance) {
      bestDistance = distance;
      best.Segment = k;
      best.Fraction = fraction;
    }
  }
  Fill_Place(Track, Waypoint, best);
  return best;
}

// The place on the track at the waypoint's own distance along it, measured by the points'
// own distances; nothing when they are not all there and never decreasing.
std::optional<TrackPlace> Place_ByDistance(const TrackPointTable& Track, const std::vector<const RoutePoint*>& Points,
                                           const RouteWaypoint& Waypoint) {
  if (!Waypoint.Distance || Points.size() < 2) return std::nullopt;
  for (std::size_t k = 0; k < Points.size(); ++k)
    if (!Points[k]->Distance || (k > 0 && *Points[k]->Distance < *Points[k - 1]->Distance)) return std::nullopt;
  const double wanted = *Waypoint.Distance;
  const auto after = std::upper_bound(Points.begin(), Points.end(), wanted,
                                      [](double D, const RoutePoint* P) { return D < *P->Distance; });
  TrackPlace place;
  if (after == Points.begin()) {
    place.Segment = 0;
  } else if (after == Points.end()) {
    place.Segment = Points.size() - 2;
    place.Fraction = 1;
  } else {
    place.Segment = static_cast<std::size_t>(after - Points.begin()) - 1;
    const double from = *Points[place.Segment]->Distance, to = *Points[place.Segment + 1]->Distance;
    place.Fraction = to > from ? (wanted - from) / (to - from) : 0;
  }
  Fill_Place(Track, Waypoint, place);
  if (!Waypoint.Positioned) place.Meters = 0;
  return place;
}

// The position and time of Place on the track, and how far it lies from the waypoint.
void Fill_Place(const TrackPointTable& Track, const RouteWaypoint& Waypoint, TrackPlace& best) {
  const TrackPointData& a = Track[best.Segment].Point;
  const TrackPointData& b = best.Segment + 1 < Track.size() ? Track[best.Segment + 1].Point : a;
  best.At.LatitudeDegrees = Written_Number(a.LatitudeDegrees + best.Fraction * (b.LatitudeDegrees - a.LatitudeDegrees));
  double longitude =
      a.LongitudeDegrees + best.Fraction * std::remainder(b.LongitudeDegrees - a.LongitudeDegrees, 360.0);
  if (longitude >= 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  best.At.LongitudeDegrees = Written_Number(longitude);
  best.At.Time = a.Time + best.Fraction * (b.Time - a.Time);
  TrackPointData waypoint;
  waypoint.LatitudeDegrees = Waypoint.Latitude;
  waypoint.LongitudeDegrees = Waypoint.Longitude;
  best.Meters = Ground_Meters(waypoint, best.At);
}

struct CoursePointText {
  TrackPlace Place;
  const RouteWaypoint* Waypoint = nullptr;
};

// Why the times are made rather than taken from the GPX; empty when they are taken.
std::string Why_TimesAreMade(const RouteFile& Gpx, const std::vector<const RoutePoint*>& Points) {
  const std::string what = Gpx.Source == RouteFile::Kind::Route ? "route" : "track";
  std::size_t missing = 0;
  for (const RoutePoint* point : Points) missing += point->Time ? 0 : 1;
  if (missing == Points.size()) return "the " + what + "'s points have no times";
  if (missing > 0)
    return std::to_string(missing) + " of the " + what + "'s " + std::to_string(Points.size()) + " points " +
           (missing == 1 ? "has" : "have") + " no time";
  for (std::size_t k = 1; k < Points.size(); ++k)
    if (*Points[k]->Time < *Points[k - 1]->Time)
      return "the " + what + "'s times go backwards " +
             (Points[k]->Line > 0 ? "at line " + std::to_string(Points[k]->Line) : "at point " + std::to_string(k + 1));
  return {};
}

}  // namespace

RouteCourse Make_RouteCourse(const RouteFile& Gpx, std::string_view Path, const LoadOptions& Options) {
  if (Options.SpeedKmh && !(*Options.SpeedKmh > 0 && *Options.SpeedKmh <= MaxRouteSpeedKmh))
    throw CourseError(0, "the speed for the route's times must lie above 0 and at most " +
                             Write_Number(MaxRouteSpeedKmh) + " km/h, not " + Write_Number(*Options.SpeedKmh));
  std::vector<std::string> notes;
  const std::string what = Gpx.Source == RouteFile::Kind::Route ? "route" : "track";

  std::vector<const RoutePoint*> points;
  for (const RoutePoint& point : Gpx.Points)
    if (point.Latitude != 0 && point.Longitude != 0) points.push_back(&point);
  if (points.empty()) return RouteCourse();

  std::string made = "Course made from the " + what;
  const std::string sourceName = Clean_Text(Gpx.Name);
  if (!sourceName.empty()) made += " \"" + sourceName + "\"";
  made += " of a " + Gpx.Format;
  if (!Gpx.Version.empty()) made.append(" ").append(Clean_Text(Gpx.Version));
  made.append(" file: ").append(Count_Text(static_cast<std::int32_t>(points.size()), "track point"));
  notes.push_back(std::move(made));
  notes.insert(notes.end(), Gpx.Notes.begin(), Gpx.Notes.end());
  if (Gpx.OtherTracks > 0 || Gpx.OtherRoutes > 0) {
    // A route is converted only when no track has a point, so every other track is one more.
    std::string others;
    if (Gpx.OtherTracks > 0) others = Count_Text(Gpx.OtherTracks, "more track");
    if (Gpx.OtherRoutes > 0)
      others += (others.empty() ? "" : " and ") +
                Count_Text(Gpx.OtherRoutes, Gpx.Source == RouteFile::Kind::Route ? "more route" : "route");
    notes.push_back(others + " of the " + Gpx.Format + " left out");
  }
  if (points.size() < Gpx.Points.size())
    notes.push_back(Count_Text(static_cast<std::int32_t>(Gpx.Points.size() - points.size()), "point") +
                    " at latitude or longitude 0 left out, which a course reads as no position");

  // The course's name.
  std::string name = sourceName;
  if (name.empty()) name = Clean_Text(std::filesystem::path(std::string(Path)).stem().string());
  if (name.empty()) name = "Course";
  if (Character_Count(name) > CourseNameLimit) {
    name = Cut_ToCharacters(name, CourseNameLimit);
    notes.push_back("Course name cut to " + std::to_string(CourseNameLimit) + " characters: \"" + name + "\"");
  }

  // The track points as the blocks they become: positions and distances as written.
  TrackPointTable track(points.size());
  DistanceAlong along;
  bool anyElevation = false;
  for (std::size_t k = 0; k < points.size(); ++k) {
    TrackPointBlock& block = track[k];
    block.Point.LatitudeDegrees = Written_Number(points[k]->Latitude);
    block.Point.LongitudeDegrees = Written_Number(points[k]->Longitude);
    block.Point.DistanceMeters = Written_Number(along.To(block.Point));
    block.DistanceLine = DistanceOffset;
    if (points[k]->Elevation) {
      block.Point.AltitudeMeters = Written_Number(*points[k]->Elevation);
      block.AltitudeLine = AltitudeOffset;
      anyElevation = true;
    }
  }

  // Missing elevations, as a course's missing altitudes are filled.
  if (anyElevation) {
    const std::vector<double> altitudes = Missing_Altitudes(track);
    std::int32_t filled = 0;
    for (std::size_t k = 0; k < altitudes.size(); ++k) {
      if (std::isnan(altitudes[k])) continue;
      track[k].Point.AltitudeMeters = Written_Number(altitudes[k]);
      ++filled;
    }
    if (filled > 0) notes.push_back("Altitudes filled in for " + Count_Text(filled, "track point"));
  } else {
    notes.push_back("The " + Gpx.Format + " has no elevations: every track point is at 0 m");
  }

  // Times.
  const std::string why = Why_TimesAreMade(Gpx, points);
  if (why.empty()) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      const std::optional<double> time = Written_SerialTime(*points[k]->Time);
      if (!time) throw CourseError(points[k]->Line, "<time> of the point rounds past the year 9999");
      track[k].Point.Time = *time;
    }
    std::string note = "Times taken from the " + Gpx.Format;
    if (Options.Start || Options.SpeedKmh) note += "; the start time and speed given are not used";
    notes.push_back(std::move(note));
  } else {
    const double start =
        Options.Start ? *Options.Start : Gpx.Time.value_or(Read_SerialTime("2000-01-01T00:00:00Z").value_or(0));
    const std::optional<double> first = Written_SerialTime(start);
    if (!first) throw CourseError(0, "the start time of the route lies outside the years 100-9999");
    const double secondsPerMetre = Options.SpeedKmh ? 3.6 / *Options.SpeedKmh : PaceDaysPerMeter * SecondsPerDay;
    // Densification cuts a step into equal parts shorter than 50 m; each part takes whole
    // seconds, so that the times it gives the points between are whole seconds too and the
    // time pass, measuring each part at its pace, finds them as it would make them.
    long long seconds = 0;
    track[0].Point.Time = *first;
    for (std::size_t k = 1; k < track.size(); ++k) {
      const double step = track[k].Point.DistanceMeters - track[k - 1].Point.DistanceMeters;
      const double inserted = std::floor(step / PointSpacingMeters);
      const double parts = inserted > 0 ? inserted + 1 : 1;
      seconds += static_cast<long long>(parts) * std::llround(step / parts * secondsPerMetre);
      const std::optional<double> time = Written_SerialTime(*first + static_cast<double>(seconds) / SecondsPerDay);
      if (!time) throw CourseError(points[k]->Line, "the time made for the point falls after the year 9999");
      track[k].Point.Time = *time;
    }
    const double speed = Options.SpeedKmh ? *Options.SpeedKmh : 3.6 / (PaceDaysPerMeter * SecondsPerDay);
    notes.push_back("Times made from " + Time_Text(*first) + " at " + Speed_Text(speed) + ": " + why);
  }

  // Waypoints near the track become course points, in the order of the track. (A FIT
  // file's are course points already.)
  const std::string_view cue = Gpx.Format == "GPX" ? "waypoint" : "course point";
  std::vector<CoursePointText> coursePoints;
  std::int32_t far = 0;
  for (const RouteWaypoint& waypoint : Gpx.Waypoints) {
    // A course point's own distance places it, also on a course that passes its place
    // twice, unless the file's distances put it away from its own position.
    std::optional<TrackPlace> placed = Place_ByDistance(track, points, waypoint);
    if (placed && !(placed->Meters <= WaypointReachMeters) && waypoint.Positioned) placed.reset();
    if (!placed && !waypoint.Positioned) {
      ++far;
      continue;
    }
    const TrackPlace place = placed ? *placed : Nearest_Place(track, waypoint);
    if (!(place.Meters <= WaypointReachMeters)) {
      ++far;
      continue;
    }
    coursePoints.push_back({place, &waypoint});
  }
  std::stable_sort(coursePoints.begin(), coursePoints.end(), [](const CoursePointText& A, const CoursePointText& B) {
    return A.Place.Segment != B.Place.Segment ? A.Place.Segment < B.Place.Segment : A.Place.Fraction < B.Place.Fraction;
  });
  if (!coursePoints.empty())
    notes.push_back(Count_Text(static_cast<std::int32_t>(coursePoints.size()), cue) + " placed on the track" +
                    (Gpx.Format == "GPX" ? " as course points" : ""));
  if (far > 0)
    notes.push_back(Count_Text(far, cue) + " farther than " + Write_Number(WaypointReachMeters) +
                    " m from the track left out");

  // The text.
  const long long top = Gpx.SourceLine;
  CourseWriter out;
  out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>", top);
  out.Line(
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2 "
      "http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd\">",
      top);
  out.Line("  <Courses>", top);
  out.Line("    <Course>", top);
  out.Element("      ", "Name", Escape_Xml(name), top);
  out.Line("      <Lap>", top);
  const TrackPointData& begin = track.front().Point;
  const TrackPointData& end = track.back().Point;
  out.Element("        ", "TotalTimeSeconds", Write_Number(std::round((end.Time - begin.Time) * SecondsPerDay)), top);
  out.Element("        ", "DistanceMeters", Write_Number(end.DistanceMeters), top);
  out.Position("        ", "BeginPosition", begin.LatitudeDegrees, begin.LongitudeDegrees, top);
  out.Position("        ", "EndPosition", end.LatitudeDegrees, end.LongitudeDegrees, top);
  out.Line("        <Intensity>Active</Intensity>", top);
  out.Line("      </Lap>", top);
  out.Line("      <Track>", top);
  for (std::size_t k = 0; k < track.size(); ++k) out.Block(track[k].Point, points[k]->Line);
  out.Line("      </Track>", top);
  UniqueNames names;
  for (const CoursePointText& point : coursePoints) {
    const RouteWaypoint& waypoint = *point.Waypoint;
    const long long from = waypoint.Line;
    const std::string fullName = Clean_Text(waypoint.Name);
    const std::optional<std::string_view> type =
        Point_Type(waypoint.Type) ? Point_Type(waypoint.Type) : Point_Type(waypoint.Symbol);
    out.Line("      <CoursePoint>", from);
    out.Element("        ", "Name", Escape_Xml(names.Take(Fold_ToAscii(fullName), CoursePointNameLimit)), from);
    out.Element("        ", "Time", Time_Text(point.Place.At.Time), from);
    out.Position("        ", "Position", point.Place.At.LatitudeDegrees, point.Place.At.LongitudeDegrees, from);
    out.Element("        ", "PointType", type.value_or("Generic"), from);
    if (!fullName.empty()) out.Element("        ", "Notes", Escape_Xml(fullName), from);
    out.Line("      </CoursePoint>", from);
  }
  out.Line("    </Course>", top);
  out.Line("  </Courses>", top);
  out.Line("</TrainingCenterDatabase>", top);
  return out.Finish(std::move(notes));
}

}  // namespace korvelin
