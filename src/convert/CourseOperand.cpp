/*
 * Turns a converted course into plain points and course points for an operation to work on, and an
 * operation's result back into a loaded course. Read_CourseOperand gathers and straightens the
 * points first, because the course points found in the kept lines afterwards are placed along
 * them. Operation_Document builds a document from points and course points measured on the same
 * distance scale, and Load_OperationCourse writes that document out as bytes and loads it.
 */
#include "convert/CourseOperand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <pugixml.hpp>

#include "convert/Distances.h"
#include "convert/PointTypes.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// The text of a course point's lines, parsed as the element they are.
void Read_PointElement(const std::string& Text, OperandCoursePoint& Out, std::optional<double>& Time) {
  // When the text does not parse, Out and Time stay as the caller made them, and the caller still
  // keeps the point.
  pugi::xml_document doc;
  if (!doc.load_buffer(Text.data(), Text.size())) return;
  const pugi::xml_node point = doc.first_child();
  Out.Point.Name = point.child_value("Name");
  Out.Point.Notes = point.child_value("Notes");
  if (const std::string_view type = point.child_value("PointType"); !type.empty()) Out.Type = std::string(type);
  const pugi::xml_node position = point.child("Position");
  // pugixml answers a missing node with an empty text, so a point without a Position needs no
  // check of its own. A coordinate that cannot be read becomes 0, which Operation_Document later
  // replaces with the place on the track.
  Out.Point.LatitudeDegrees = Read_Number(position.child_value("LatitudeDegrees")).value_or(0);
  Out.Point.LongitudeDegrees = Read_Number(position.child_value("LongitudeDegrees")).value_or(0);
  Time = Read_SerialTime(point.child_value("Time"));
}

// Metres along Points (times never decreasing) where Time falls, between the first two
// points around it; none outside their times.
std::optional<double> Along_AtTime(const std::vector<TrackPointData>& Points, double Time) {
  // The binary search relies on the running maximum that Read_CourseOperand puts on the times
  // beforehand.
  const auto after = std::lower_bound(Points.begin(), Points.end(), Time,
                                      [](const TrackPointData& P, double T) { return P.Time < T; });
  if (after == Points.end()) return std::nullopt;
  // Before the first point there is nothing to interpolate from, so only an exact match counts.
  if (after == Points.begin()) return after->Time == Time ? std::optional<double>(after->DistanceMeters) : std::nullopt;
  const TrackPointData &a = *(after - 1), &b = *after;
  // The strict inequality keeps the divisor above zero. A time a quarter of the way between points
  // at 1000 m and 1200 m gives 1050 m.
  const double share = (Time - a.Time) / (b.Time - a.Time);  // a.Time < Time <= b.Time
  return a.DistanceMeters + share * (b.DistanceMeters - a.DistanceMeters);
}

double Along_NearestTo(const std::vector<TrackPointData>& Points, const TrackPointData& Where) {
  // Points must not be empty. The strict comparison keeps the first of equally near points, so a
  // place passed twice counts as its first passing.
  double best = std::numeric_limits<double>::infinity(), along = Points.front().DistanceMeters;
  for (const TrackPointData& point : Points)
    if (const double metres = Ground_Meters(point, Where); metres < best) {
      best = metres;
      along = point.DistanceMeters;
    }
  return along;
}

// Points' altitudes as the course was read (before smoothing), in proportion between the
// table's blocks around each point's distance (a distance that runs back taken as the one
// before it), so that the course an operation makes is smoothed once, in its own direction.
void Use_AltitudesAsRead(const TrackPointTable& Table, std::vector<TrackPointData>& Points) {
  std::vector<TrackPointData> read;
  for (const TrackPointBlock& block : Table)
    if (Has_Position(block.Point)) {
      read.push_back(block.Point);
      // Place_At searches by distance and needs them never to fall: 100, 90, 110 is read as 100,
      // 100, 110.
      if (read.size() > 1)
        read.back().DistanceMeters = std::max(read.back().DistanceMeters, read[read.size() - 2].DistanceMeters);
    }
  // With no positioned blocks in the table, the points keep the altitudes the conversion left
  // them.
  if (read.empty()) return;
  for (TrackPointData& point : Points) point.AltitudeMeters = Place_At(read, point.DistanceMeters).AltitudeMeters;
}

}  // namespace

CourseOperand Read_CourseOperand(const LoadedCourse& Course) {
  CourseOperand operand;
  const ConvertedCourse& converted = Course.Converted;
  for (const TrackPointData& block : converted.Blocks()) {
    if (!operand.Points.empty()) {
      const TrackPointData& last = operand.Points.back();
      // Only neighbours are compared, so a course that comes back to a place later keeps both
      // points. Of a run of repeats the first stays, with its time.
      if (last.LatitudeDegrees == block.LatitudeDegrees && last.LongitudeDegrees == block.LongitudeDegrees &&
          last.DistanceMeters == block.DistanceMeters)
        continue;
    }
    operand.Points.push_back(block);
  }
  // Has to run before the distances are shifted to start at 0, since it looks them up among the
  // table's unshifted ones.
  Use_AltitudesAsRead(Course.TrackPoints, operand.Points);
  // Times and distances forward: a source's distance a few metres back (kept by the
  // conversion where it agrees with the positions) would run forward the other way round.
  for (std::size_t k = 1; k < operand.Points.size(); ++k) {
    TrackPointData &point = operand.Points[k], &before = operand.Points[k - 1];
    // Each point is compared with one already corrected, so 100, 95, 98, 105 becomes 100, 100,
    // 100, 105.
    point.Time = std::max(point.Time, before.Time);
    point.DistanceMeters = std::max(point.DistanceMeters, before.DistanceMeters);
  }

  bool inPoint = false, inTrackOrLap = false, inCourse = false, nameSeen = false;
  bool madePoint = false;  // the point's lines are the load's own (made after the source's)
  std::string element;
  for (const ConvertedCourse::Piece& piece : converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k) {
      const std::string_view line = converted.Kept_Line(k);  // whole names and types
      if (Contains_NoCase(line, "<CoursePoint>")) {
        inPoint = true;
        // Lines numbered from the source's line count on are not the source's own.
        madePoint = k >= converted.Source().Line_Count();
        element.clear();
      }
      if (Contains_NoCase(line, "<Course>")) inCourse = true;
      if (Contains_NoCase(line, "</Course>")) inCourse = false;
      if (Contains_NoCase(line, "<Track>") || Contains_NoCase(line, "<Lap")) inTrackOrLap = true;
      if (Contains_NoCase(line, "</Track>") || Contains_NoCase(line, "</Lap>")) inTrackOrLap = false;
      // A course point's lines are used up in this branch, so its Name is never taken for the
      // course's. The lines are gathered until the closing tag, which may stand on the opening
      // line.
      if (inPoint) {
        element.append(line).push_back('\n');
        if (!Contains_NoCase(line, "</CoursePoint>")) continue;
        inPoint = false;
        if (madePoint) continue;
        OperandCoursePoint point;
        std::optional<double> time;
        Read_PointElement(element, point, time);
        // The time is tried first because it tells two passes of the same place apart, which a
        // position cannot. Failing both, the point goes to the start.
        std::optional<double> along = time ? Along_AtTime(operand.Points, *time) : std::nullopt;
        TrackPointData where;
        where.LatitudeDegrees = point.Point.LatitudeDegrees;
        where.LongitudeDegrees = point.Point.LongitudeDegrees;
        if (!along && Has_Position(where) && !operand.Points.empty()) along = Along_NearestTo(operand.Points, where);
        const double start = operand.Points.empty() ? 0 : operand.Points.front().DistanceMeters;
        // The points' own distances are shifted only after this loop, so the start is taken off
        // here: 1250 m on a course starting at 200 m becomes 1050 m.
        point.AlongMeters = along.value_or(start) - start;
        operand.CoursePoints.push_back(std::move(point));
      } else if (!nameSeen && inCourse && !inTrackOrLap) {
        if (Contains_NoCase(line, "<Name>")) {
          pugi::xml_document doc;
          if (doc.load_buffer(line.data(), line.size())) operand.Name = doc.first_child().text().get();
          // Set even when the line does not parse: the first Name line decides, and later ones are
          // not looked at.
          nameSeen = true;
        }
      }
    }
  }
  // Distances from the first place.
  if (!operand.Points.empty()) {
    // A copy, because the loop's first step turns the front point's own distance into 0.
    const double start = operand.Points.front().DistanceMeters;
    for (TrackPointData& point : operand.Points) point.DistanceMeters -= start;
  }
  // Stable, so that course points at the same distance keep their order in the course.
  std::stable_sort(
      operand.CoursePoints.begin(), operand.CoursePoints.end(),
      [](const OperandCoursePoint& A, const OperandCoursePoint& B) { return A.AlongMeters < B.AlongMeters; });
  return operand;
}

TrackPointData Place_At(const std::vector<TrackPointData>& Points, double Along) {
  // Points must not be empty, and their distances must never fall. A distance outside the course
  // is answered with the end point itself, so below here there is a neighbour on both sides.
  if (Along <= Points.front().DistanceMeters) return Points.front();
  if (Along >= Points.back().DistanceMeters) return Points.back();
  // Finds the first point strictly beyond Along, so of several points at one distance the last is
  // a. With distances 0, 100, 100, 300 and Along 150, a is the second 100 and the share is 0.25.
  const auto after = std::upper_bound(Points.begin(), Points.end(), Along,
                                      [](double A, const TrackPointData& P) { return A < P.DistanceMeters; });
  const TrackPointData &a = *(after - 1), &b = *after;
  const double span = b.DistanceMeters - a.DistanceMeters;
  const double share = span > 0 ? (Along - a.DistanceMeters) / span : 0;
  TrackPointData place;
  place.LatitudeDegrees = a.LatitudeDegrees + share * (b.LatitudeDegrees - a.LatitudeDegrees);
  place.LongitudeDegrees = a.LongitudeDegrees + share * (b.LongitudeDegrees - a.LongitudeDegrees);
  place.AltitudeMeters = a.AltitudeMeters + share * (b.AltitudeMeters - a.AltitudeMeters);
  place.Time = a.Time + share * (b.Time - a.Time);
  place.DistanceMeters = Along;
  return place;
}

CourseDocument Operation_Document(const std::string& Name, const std::vector<TrackPointData>& Points,
                                  const std::vector<OperandCoursePoint>& CoursePoints) {
  CourseDocument document;
  document.Name = Name;
  document.Points.reserve(Points.size());
  for (const TrackPointData& point : Points) {
    TrackPointData written;
    written.LatitudeDegrees = Written_Number(point.LatitudeDegrees);
    written.LongitudeDegrees = Written_Number(point.LongitudeDegrees);
    written.AltitudeMeters = Written_Number(point.AltitudeMeters);
    written.DistanceMeters = Written_Number(point.DistanceMeters);
    written.Time = Written_SerialTime(point.Time).value_or(0);
    document.Points.push_back(written);
  }
  document.PointLines.assign(document.Points.size(), 0);
  for (const OperandCoursePoint& point : CoursePoints) {
    DocumentCoursePoint cue = point.Point;
    cue.PointType = Point_TypeOf(point.Type).value_or("Generic");
    // Looked up in the caller's Points, which must hold at least one point when there are course
    // points.
    const TrackPointData place = Place_At(Points, point.AlongMeters);
    cue.Time = Written_SerialTime(place.Time).value_or(0);
    cue.LatitudeDegrees = Written_Number(cue.LatitudeDegrees);
    cue.LongitudeDegrees = Written_Number(cue.LongitudeDegrees);
    // Either coordinate at 0 counts as missing, and both are then replaced, so that the pair stays
    // one place.
    if (cue.LatitudeDegrees == 0 || cue.LongitudeDegrees == 0) {
      cue.LatitudeDegrees = Written_Number(place.LatitudeDegrees);
      cue.LongitudeDegrees = Written_Number(place.LongitudeDegrees);
    }
    document.CoursePoints.push_back(std::move(cue));
  }
  return document;
}

LoadedCourse Load_OperationCourse(const CourseDocument& Document, const std::string& Path,
                                  const std::vector<Note>& Notes, Services& Services, const LoadOptions& Options) {
  // A copy, so the caller's options stay as they were for its next load.
  LoadOptions options = Options;
  options.MapFile = false;
  options.Salvage = false;
  // The converted course holds the terrain tiles' heights already (and its notes say so):
  // taken again, --dem-replace would note them once more for every operation.
  options.Terrain = TerrainChoice();
  LoadedCourse loaded = Load_CourseBytes(std::string(Write_CourseDocument(Document).Text()), Path, Services, options);
  // The operation's notes go ahead of those the load made.
  loaded.Notes.insert(loaded.Notes.begin(), Notes.begin(), Notes.end());
  return loaded;
}

}  // namespace korvelin
