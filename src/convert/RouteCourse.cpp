#include "convert/RouteCourse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

#include "convert/Altitudes.h"
#include "convert/Distances.h"
#include "convert/PointTypes.h"
#include "convert/Prepare.h"
#include "convert/SourceTimes.h"
#include "convert/TerrainHeights.h"
#include "convert/TimeCorrection.h"
#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/CourseNames.h"
#include "course/PlaneAround.h"
#include "course/TagAccess.h"
#include "course/TrackPointTable.h"
#include "course/ValuedBlocks.h"
#include "course/Values.h"
#include "format/fit/FitPointTypes.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {
namespace {

constexpr double SecondsPerDay = 86400;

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
  const PlaneAround plane(Waypoint.Latitude, Waypoint.Longitude);
  TrackPlace best;
  double bestDistance = plane.Metres_To(Track[0].Point);
  for (std::size_t k = 0; k + 1 < Track.size(); ++k) {
    const SegmentNearness nearness = plane.Nearest_OnSegment(Track[k].Point, Track[k + 1].Point);
    if (nearness.Metres < bestDistance) {
      bestDistance = nearness.Metres;
      best.Segment = k;
      best.Fraction = nearness.Fraction;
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
  const TrackPointData along = Position_Along(a, b, best.Fraction);
  best.At.LatitudeDegrees = Written_Number(along.LatitudeDegrees);
  double longitude = along.LongitudeDegrees;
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

// "5,718": a count with its thousands marked, for a note.
std::string Grouped(std::size_t Count) {
  const std::string digits = std::to_string(Count);
  std::string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[k]);
  }
  return grouped;
}

std::string Line_Text(const RoutePoint& Point, std::size_t Index) {
  return Point.Line > 0 ? "line " + std::to_string(Point.Line) : "point " + std::to_string(Index + 1);
}

// "line 17" where the point has a line, else "point 3" (Index 0-based), as a note's place.
Message Line_Place(const RoutePoint& Point, std::size_t Index) {
  return Point.Line > 0 ? Place_AtLine(Point.Line) : Place_AtPoint(static_cast<long long>(Index) + 1);
}

// Why the times are made rather than taken from the GPX; none (empty words) when they are
// taken. Track holds the points' distances along the track.
Message Why_TimesAreMade(const RouteFile& Gpx, const std::vector<const RoutePoint*>& Points,
                         const TrackPointTable& Track) {
  const std::string what = Gpx.Source == RouteFile::Kind::Route ? "route" : "track";
  std::size_t missing = 0;
  // A time before 1900 is none: no ride was recorded then.
  for (const RoutePoint* point : Points) missing += point->Time && *point->Time >= Year1900Serial ? 0 : 1;
  if (missing == Points.size()) return "the " + what + "'s points have no times";
  if (missing > 0)
    return std::to_string(missing) + " of the " + what + "'s " + std::to_string(Points.size()) + " points " +
           (missing == 1 ? "has" : "have") + " no time";
  for (std::size_t k = 1; k < Points.size(); ++k)
    if (*Points[k]->Time < *Points[k - 1]->Time)
      return "the " + what + "'s times go backwards at " + Line_Text(*Points[k], k);
  // Times that stand still while the points move on are no times of a ride: all the same
  // (a planner that stamps its export time on every point), or stuck over a stretch.
  StuckTimesFinder stuck;
  for (std::size_t k = 0; k < Points.size(); ++k) stuck.Add(k, *Points[k]->Time, Track[k].Point.DistanceMeters);
  if (const std::optional<StuckTimes>& found = stuck.Found())
    return Stuck_TimesReason(*found, stuck.Spans_All(), what, Line_Place(*Points[found->First], found->First),
                             Line_Place(*Points[found->Last], found->Last));
  return {};
}

}  // namespace

RouteCourse Make_RouteCourse(const RouteFile& Gpx, std::string_view Path, const LoadOptions& Options) {
  if (Options.SpeedKmh && !(*Options.SpeedKmh > 0 && *Options.SpeedKmh <= MaxRouteSpeedKmh))
    throw CourseError(0, Message(MessageId::ReasonRouteSpeed,
                                 {Figure(Write_Number(MaxRouteSpeedKmh)), Figure(Write_Number(*Options.SpeedKmh))}));
  std::vector<Note> notes;
  // The file as the notes name it: "the GPX", "the FIT file".
  const std::string source = Gpx.Format == "GPX" ? Gpx.Format : Gpx.Format + " file";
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
    notes.push_back(others + " of the " + source + " left out");
  }
  if (Gpx.ShapedRoutePoints > 0) {
    const auto shape = static_cast<std::size_t>(
        std::count_if(points.begin(), points.end(), [](const RoutePoint* Point) { return Point->Shape; }));
    notes.push_back("Road shape of " + Count_Text(Gpx.ShapedRoutePoints, "route point") + " used: " + Grouped(shape) +
                    " points");
  }
  if (Gpx.UnreadableElevations > 0)
    notes.push_back(Count_Text(Gpx.UnreadableElevations, "empty or unreadable elevation") +
                    " taken as missing (the first at line " + std::to_string(Gpx.FirstUnreadableElevationLine) + ")");
  if (points.size() < Gpx.Points.size())
    notes.push_back(Count_Text(static_cast<std::int32_t>(Gpx.Points.size() - points.size()), "point") +
                    " at latitude or longitude 0 left out, which a course reads as no position");

  // The course's name.
  std::string name = sourceName;
  if (name.empty()) name = Clean_Text(std::filesystem::path(std::string(Path)).stem().string());
  if (name.empty()) name = "Course";
  // The course keeps its whole name; the Training Center output cuts it (TrainingCenterForms).
  if (Character_Count(name) > CourseNameLimit)
    notes.push_back("Course name cut to " + std::to_string(CourseNameLimit) + " characters: \"" +
                    Cut_ToCharacters(name, CourseNameLimit) + "\"");

  // The track points as the blocks they become: positions and distances as written.
  TrackPointTable track(points.size(), TrackPointBlock{});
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

  // Heights from terrain tiles, before the missing ones are filled from the neighbours.
  if (!Options.Terrain.Folder.empty()) {
    const TerrainFill fill = Terrain_Heights(track, Options.Terrain);
    for (std::size_t k = 0; k < fill.Heights.size(); ++k) {
      if (std::isnan(fill.Heights[k])) continue;
      track[k].Point.AltitudeMeters = Written_Number(fill.Heights[k]);
      track[k].AltitudeLine = AltitudeOffset;
      anyElevation = true;
    }
    const std::vector<Note> terrain = Terrain_Notes(fill);
    notes.insert(notes.end(), terrain.begin(), terrain.end());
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
    notes.push_back("The " + source + " has no elevations: every track point is at 0 m");
  }

  // Times.
  Message why = Why_TimesAreMade(Gpx, points, track);
  if (why == Message()) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      const std::optional<double> time = Written_SerialTime(*points[k]->Time);
      if (!time) throw CourseError(points[k]->Line, Message(MessageId::ReasonPointTimePastYear9999, {}));
      track[k].Point.Time = *time;
    }
    std::string note = "Times taken from the " + source;
    if (Options.Start || Options.SpeedKmh) note += "; the start time and speed given are not used";
    notes.push_back(std::move(note));
  } else {
    const double start =
        Options.Start ? *Options.Start : Gpx.Time.value_or(Read_SerialTime("2000-01-01T00:00:00Z").value_or(0));
    const std::optional<double> first = Written_SerialTime(start);
    if (!first) throw CourseError(0, Message(MessageId::ReasonRouteStartOutOfYears, {}));
    const double secondsPerMetre = Options.SpeedKmh ? 3.6 / *Options.SpeedKmh : PaceDaysPerMeter * SecondsPerDay;
    // The running time is the distance along the track at the pace, kept exactly; each
    // point's time is that rounded to its second, so that however close the points lie the
    // course lasts its length at the speed, and every step takes whole seconds.
    track[0].Point.Time = *first;
    for (std::size_t k = 1; k < track.size(); ++k) {
      const double metres = track[k].Point.DistanceMeters - track[0].Point.DistanceMeters;
      const double seconds = std::round(metres * secondsPerMetre);
      const std::optional<double> time = Written_SerialTime(*first + seconds / SecondsPerDay);
      if (!time) throw CourseError(points[k]->Line, Message(MessageId::ReasonMadeTimePastYear9999, {}));
      track[k].Point.Time = *time;
    }
    const double speed = Options.SpeedKmh ? *Options.SpeedKmh : 3.6 / (PaceDaysPerMeter * SecondsPerDay);
    notes.push_back(Times_MadeNote(*first, speed, std::move(why)));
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
  CourseDocument document;
  document.Name = std::move(name);
  document.Line = Gpx.SourceLine;
  // A FIT file has no lines to name.
  document.WithOrigins = Gpx.Format != "FIT";
  // A FIT file's blocks stay values: the table is the course's, and the text has one empty
  // line for each (the lap needs only the first and the last point).
  const bool valued = !document.WithOrigins;
  if (valued) {
    document.ValuedPoints = track.size();
    document.Points = {track.front().Point, track.back().Point};
  } else {
    document.Points.reserve(track.size());
    document.PointLines.reserve(track.size());
    for (std::size_t k = 0; k < track.size(); ++k) {
      document.Points.push_back(track[k].Point);
      document.PointLines.push_back(points[k]->Line);
    }
    TrackPointTable().swap(track);  // the course points' places are taken: let the blocks go before the text is made
  }
  // Each course point keeps its whole name; each output shortens it to its own limit
  // (TrainingCenterForms, the FIT writer).
  for (std::size_t c = 0; c < coursePoints.size(); ++c) {
    const CoursePointText& point = coursePoints[c];
    const RouteWaypoint& waypoint = *point.Waypoint;
    DocumentCoursePoint& written = document.CoursePoints.emplace_back();
    written.Notes = Clean_Text(waypoint.Name);
    written.Name = written.Notes;
    written.Time = point.Place.At.Time;
    written.LatitudeDegrees = point.Place.At.LatitudeDegrees;
    written.LongitudeDegrees = point.Place.At.LongitudeDegrees;
    written.PointType = Point_TypeOf(waypoint.Type).value_or(Point_TypeOf(waypoint.Symbol).value_or("Generic"));
    written.Line = waypoint.Line;
  }
  CourseDocumentText text = Write_CourseDocument(document);
  RouteCourse course;
  if (valued) {
    // Each block as its written lines would read back (every time here can be written).
    for (std::size_t k = 0; k < track.size(); ++k) {
      TrackPointData written;
      if (!Written_Block(track[k].Point, written))
        throw CourseError(0, Message(MessageId::ReasonMadeTimePastYear9999, {}));
      track[k] = Valued_Block(text.FirstPointLine + k, written);
    }
    course.Table = std::move(track);
  }
  course.Text = std::move(text.Bytes);
  course.Origins = std::move(text.Origins);
  course.Notes = std::move(notes);
  return course;
}

}  // namespace korvelin
