#include "format/fit/FitCourseWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "course/CourseError.h"
#include "course/CourseNames.h"
#include "course/PlaneAround.h"
#include "course/PortableMath.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"
#include "course/Utf8.h"
#include "course/Values.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitPointTypes.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {
namespace {

using fit::BaseType;
using fit::FieldDefinition;

// The local message types and the values this writer gives.
enum Local : std::uint8_t { LocalFileId, LocalCourse, LocalLap, LocalEvent, LocalRecord, LocalCoursePoint };
constexpr std::uint8_t FileTypeCourse = 6;
constexpr std::uint16_t ManufacturerDevelopment = 255;
constexpr std::uint8_t SportCycling = 2;
constexpr std::uint8_t EventTimer = 0;
constexpr std::uint8_t EventTypeStart = 0;
constexpr std::uint8_t EventTypeStopAll = 4;

std::int32_t Semicircles(double Degrees) noexcept {
  const double value = std::round(Degrees / fit::DegreesPerSemicircle);
  return static_cast<std::int32_t>(std::clamp(value, -2147483647.0, 2147483647.0));
}

std::uint32_t Centimetres(double Metres) noexcept {
  const double value = std::round(Metres * 100);
  return static_cast<std::uint32_t>(std::clamp(value, 0.0, 4294967294.0));
}

struct PointFacts {
  std::string Name;
  std::optional<double> Time;
  double Latitude = 0;
  double Longitude = 0;
  std::uint8_t Type = 0;
};

struct CourseFacts {
  std::string Name;
  std::vector<PointFacts> Points;
};

// The course's name and course points, from the converted course's own lines.
CourseFacts Read_CourseFacts(const ConvertedCourse& Converted) {
  CourseFacts facts;
  bool nameSeen = false, inPoint = false, inTrackOrLap = false, inCourse = false;
  PointFacts point;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k) {
      // Names and types as the course keeps them, whole (the Training Center output gives
      // the lines its own forms).
      const std::string_view line = Converted.Kept_Line(k);
      if (Contains_NoCase(line, "<CoursePoint>")) {
        inPoint = true;
        point = PointFacts();
      }
      if (Contains_NoCase(line, "<Course>")) inCourse = true;
      if (Contains_NoCase(line, "</Course>")) inCourse = false;
      if (Contains_NoCase(line, "<Track>") || Contains_NoCase(line, "<Lap")) inTrackOrLap = true;
      if (Contains_NoCase(line, "</Track>") || Contains_NoCase(line, "</Lap>")) inTrackOrLap = false;
      if (inPoint) {
        if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>"); !v.empty())
          point.Name = Decoded_XmlText(v);
        if (const std::string_view v = Get_TagValue(line, "<Time>", "</Time>"); !v.empty())
          point.Time = Read_SerialTime(v);
        if (const std::string_view v = Get_TagValue(line, "<LatitudeDegrees>", "</LatitudeDegrees>"); !v.empty())
          point.Latitude = Read_Number(v).value_or(0);
        if (const std::string_view v = Get_TagValue(line, "<LongitudeDegrees>", "</LongitudeDegrees>"); !v.empty())
          point.Longitude = Read_Number(v).value_or(0);
        if (const std::string_view v = Get_TagValue(line, "<PointType>", "</PointType>"); !v.empty())
          point.Type = Fit_CoursePointType(v).value_or(0);
        if (Contains_NoCase(line, "</CoursePoint>")) {
          facts.Points.push_back(std::move(point));
          inPoint = false;
        }
      } else if (!nameSeen && inCourse && !inTrackOrLap) {
        if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>"); !v.empty()) {
          facts.Name = Decoded_XmlText(v);
          nameSeen = true;
        }
      }
    }
  }
  return facts;
}

// A record as it is written, and the position it was made from. The semicircles follow
// from the degrees (Semicircles), so they are not held: a million-point course makes some
// three million records.
struct RecordValues {
  double LatitudeDegrees = 0;
  double LongitudeDegrees = 0;
  std::uint32_t Time = 0;
  std::uint32_t Distance = 0;  // cm
  std::uint32_t Altitude = 0;  // (m + 500) * 5, 0xFFFFFFFF when it does not fit
  std::int32_t Latitude() const noexcept { return Semicircles(LatitudeDegrees); }
  std::int32_t Longitude() const noexcept { return Semicircles(LongitudeDegrees); }
};

// A record's position as a track point's.
TrackPointData Position_Of(const RecordValues& R) noexcept {
  TrackPointData point;
  point.LatitudeDegrees = R.LatitudeDegrees;
  point.LongitudeDegrees = R.LongitudeDegrees;
  return point;
}

std::uint32_t Altitude32(double Metres) noexcept {
  const double raw = std::round((Metres + 500) * 5);
  return raw >= 0 && raw < 4294967295.0 ? static_cast<std::uint32_t>(raw) : 0xFFFFFFFF;
}
// The 16-bit altitude field of the same value: invalid where the 32-bit one is or it does
// not fit.
std::uint16_t Altitude16(std::uint32_t Altitude32) noexcept {
  return Altitude32 < 65535 ? static_cast<std::uint16_t>(Altitude32) : 0xFFFF;
}

// The longest step a record may be from the next, by distance (cm) and on the ground (m):
// short enough of 50 m that the rounding of positions and distances never reaches it.
constexpr std::uint32_t LongestStepCentimetres = 4990;
constexpr double LongestStepMeters = 49.9;
// More records than this is a course whose positions disagree wildly with its distances.
constexpr std::size_t MaxFitRecords = 20'000'000;

// Metres on the ground between two records, on the WGS84 ellipsoid's plane at their middle
// latitude: for steps of tens of metres within a millimetre of the geodesic.
double Ground_Meters(const RecordValues& A, const RecordValues& B) noexcept {
  constexpr double Radius = 6378137.0, Flattening = 1 / 298.257223563;
  constexpr double E2 = Flattening * (2 - Flattening);
  constexpr double Radians = 3.14159265358979323846 / 180;
  const std::int32_t latitudeA = A.Latitude(), latitudeB = B.Latitude();
  const double latitude = (latitudeA / 2.0 + latitudeB / 2.0) * fit::DegreesPerSemicircle * Radians;
  // The same bits on every platform (PortableMath), not the C library's sine and cosine.
  double sine, cosine;
  Sin_Cos(latitude, sine, cosine);
  const double w = 1 - E2 * sine * sine;
  const double meridian = Radius * (1 - E2) / (w * std::sqrt(w));
  const double normal = Radius / std::sqrt(w);
  const double north = (static_cast<double>(latitudeB) - latitudeA) * fit::DegreesPerSemicircle * Radians * meridian;
  // The short way round; a step within half the world is its own remainder (and the
  // library's remainder costs more than the rest of the step).
  const double across = (static_cast<double>(B.Longitude()) - A.Longitude()) * fit::DegreesPerSemicircle;
  const double east = (std::fabs(across) <= 180 ? across : std::remainder(across, 360.0)) * Radians * normal * cosine;
  return Plane_Length(north, east);
}

// The records of Blocks, one a place, made in one pass: a block at the same position and
// distance as the one before is left out; times in whole seconds and distances in
// centimetres, each at least the one before; a step of LongestStep or more split into equal
// parts. The converted track keeps its steps below 50 m by its distances; a step just below
// it can round to 50.00 m in centimetres, and a course's own distances may say less than
// its positions do.
std::vector<RecordValues> Records_Of(const BlockValues& Blocks, Services& Services) {
  std::vector<RecordValues> records;
  // A record a block at most, more only where a step is split: the room is reserved once
  // (what is never written costs no memory).
  records.reserve(Blocks.size() + 1);
  Services.Set_ProgressMaximum(ProgressBar::Course, static_cast<long long>(Blocks.size()));
  RecordValues before;  // the last record made from a block
  double altitudeBefore = 0;
  for (std::size_t k = 0; k < Blocks.size(); ++k) {
    const TrackPointData& block = Blocks[k];
    if (k % 4096 == 0) {
      Services.Set_ProgressValue(ProgressBar::Course, static_cast<long long>(k));
      Services.Process_PendingEvents();
    }
    if (k > 0) {
      const TrackPointData& previous = Blocks[k - 1];
      if (block.LatitudeDegrees == previous.LatitudeDegrees && block.LongitudeDegrees == previous.LongitudeDegrees &&
          block.DistanceMeters == previous.DistanceMeters)
        continue;
    }
    const std::optional<std::uint32_t> time = fit::Fit_Seconds(block.Time);
    if (!time) throw CourseError(0, Message(MessageId::ReasonFitTimeOutOfYears, {}));
    const bool firstRecord = records.empty();
    RecordValues record;
    record.Time = firstRecord ? *time : std::max(*time, before.Time);
    record.LatitudeDegrees = block.LatitudeDegrees;
    record.LongitudeDegrees = block.LongitudeDegrees;
    const std::uint32_t distance = Centimetres(block.DistanceMeters);
    record.Distance = firstRecord ? distance : std::max(distance, before.Distance);
    record.Altitude = Altitude32(block.AltitudeMeters);
    if (!firstRecord) {
      const RecordValues& a = before;
      const RecordValues& b = record;
      const double centimetres = static_cast<double>(b.Distance - a.Distance);
      const double ground = Ground_Meters(a, b);
      const double parts = std::ceil(std::max({centimetres / LongestStepCentimetres, ground / LongestStepMeters, 1.0}));
      // Only a step at least as long as the limit is split (the ratio may round to 1).
      if (parts > 1 && parts <= static_cast<double>(MaxFitRecords)) {
        for (int part = 1; part < static_cast<int>(parts); ++part) {
          const double f = part / parts;
          const TrackPointData along = Position_Along(Position_Of(a), Position_Of(b), f);
          RecordValues between;
          between.Time = a.Time + static_cast<std::uint32_t>(std::floor((b.Time - a.Time) * f));
          between.LatitudeDegrees = along.LatitudeDegrees;
          between.LongitudeDegrees = std::remainder(along.LongitudeDegrees, 360.0);
          between.Distance = a.Distance + static_cast<std::uint32_t>(std::llround(centimetres * f));
          between.Altitude = Altitude32(altitudeBefore + f * (block.AltitudeMeters - altitudeBefore));
          records.push_back(between);
        }
      }
    }
    records.push_back(record);
    if (records.size() > MaxFitRecords) throw CourseError(0, Message(MessageId::ReasonFitPositionsTooFarApart, {}));
    before = record;
    altitudeBefore = block.AltitudeMeters;
  }
  Services.Set_ProgressValue(ProgressBar::Course, static_cast<long long>(Blocks.size()));
  return records;
}

// The index of the record a course point stands at: among the records at its time (the
// first at or after it, and those with the same time), the nearest; without a time, the
// nearest of all from From on, else of all.
std::size_t Place_Of(const std::vector<RecordValues>& Records, const PointFacts& Point,
                     std::optional<std::uint32_t> Time, std::size_t From) {
  const bool positioned = Point.Latitude != 0 && Point.Longitude != 0;
  const PlaneAround plane(Point.Latitude, Point.Longitude);
  std::size_t first = 0, last = Records.size();
  if (Time) {
    const auto at = std::lower_bound(Records.begin(), Records.end(), *Time,
                                     [](const RecordValues& R, std::uint32_t T) { return R.Time < T; });
    if (at == Records.end()) return Records.size() - 1;
    first = static_cast<std::size_t>(at - Records.begin());
    last = first + 1;
    while (last < Records.size() && Records[last].Time == at->Time) ++last;
  } else if (!positioned) {
    return std::min(From, Records.size() - 1);
  }
  if (!positioned) return first;
  std::size_t best = first;
  double bestMetres = std::numeric_limits<double>::infinity();
  for (std::size_t k = first; k < last; ++k) {
    const double metres = plane.Metres_To(Position_Of(Records[k]));
    if (metres < bestMetres) {
      bestMetres = metres;
      best = k;
    }
  }
  return best;
}

// The distance (cm) of a course point that stands at record Index: the record's, or, for a
// point on the track within a metre of one of the steps on either side of the record
// (a cue made part of the way along a step), its own distance along that step.
std::uint32_t Distance_Of(const std::vector<RecordValues>& Records, std::size_t Index, const PointFacts& Point) {
  const RecordValues& at = Records[Index];
  if (Point.Latitude == 0 || Point.Longitude == 0) return at.Distance;
  const PlaneAround plane(Point.Latitude, Point.Longitude);
  std::uint32_t distance = at.Distance;
  double nearest = 1;  // metres
  for (const std::size_t first : {Index - 1, Index}) {
    if (Index == 0 && first != Index) continue;
    if (first + 1 >= Records.size()) continue;
    const RecordValues& a = Records[first];
    const RecordValues& b = Records[first + 1];
    const SegmentNearness near = plane.Nearest_OnSegment(Position_Of(a), Position_Of(b));
    if (near.Metres > nearest || !(near.Fraction > 0 && near.Fraction < 1)) continue;
    nearest = near.Metres;
    distance = a.Distance +
               static_cast<std::uint32_t>(std::llround(static_cast<double>(b.Distance - a.Distance) * near.Fraction));
  }
  return distance;
}

}  // namespace

std::vector<std::string> Fit_PointNames(const std::vector<std::string>& WholeNames) {
  std::vector<std::string> clean;
  clean.reserve(WholeNames.size());
  for (const std::string& name : WholeNames) clean.push_back(Clean_Text(name));
  return Unit_Names(clean, FitPointNameBytes, LimitUnit::Bytes);
}

std::string Cut_ToBytes(std::string_view Text, std::size_t Bytes) {
  std::string cut;
  for (std::size_t at = 0; at < Text.size();) {
    const std::optional<Utf8Character> character = Decode_Utf8(Text, at);
    const std::size_t length = character ? character->Length : 1;
    if (cut.size() + (character ? length : 1) > Bytes) break;
    if (character)
      cut.append(Text.substr(at, length));
    else
      cut.push_back('?');
    at += length;
  }
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

FitCourseBytes Encode_FitCourse(const ConvertedCourse& Converted, std::string_view FallbackName, Services& Services,
                                const FitCourseOptions& Options) {
  if (Converted.Block_Count() == 0) throw CourseError(0, Message(MessageId::ReasonNoTrackPointToWrite, {}));
  const CourseFacts facts = Read_CourseFacts(Converted);

  const std::vector<RecordValues> records = Records_Of(Converted.Blocks(), Services);
  const RecordValues& first = records.front();
  const RecordValues& last = records.back();

  fit::FitEncoder out;
  // Room for the whole file at once (its header, definitions and the other messages take
  // some 250 bytes; a record 23, a course point 36), so that it is never copied on growing.
  out.Reserve(512 + records.size() * 23 + facts.Points.size() * 40);
  const std::uint8_t nameRoom = FitCourseNameBytes + 1, pointNameRoom = FitPointNameBytes + 1;

  constexpr std::array<FieldDefinition, 5> fileId = {{{0, 1, BaseType::Enum},
                                                      {1, 2, BaseType::Uint16},
                                                      {2, 2, BaseType::Uint16},
                                                      {3, 4, BaseType::Uint32z},
                                                      {4, 4, BaseType::Uint32}}};
  out.Define(LocalFileId, fit::FileIdMessage, fileId);
  out.Begin(LocalFileId);
  out.Put_Uint8(FileTypeCourse);
  out.Put_Uint16(ManufacturerDevelopment);
  out.Put_Uint16(0);
  // The serial tells this course from every other: the hash of all that follows the
  // file_id, stored once it is written. time_created is the course's start, not the moment
  // of writing, so that one course converted twice gives the same bytes.
  const std::size_t serialAt = out.Size();
  out.Put_Uint32(1);
  out.Put_Uint32(first.Time);
  const std::size_t contentFrom = out.Size();

  const std::array<FieldDefinition, 2> course = {{{4, 1, BaseType::Enum}, {5, nameRoom, BaseType::String}}};
  out.Define(LocalCourse, fit::CourseMessage, course);
  out.Begin(LocalCourse);
  out.Put_Uint8(SportCycling);
  std::string name = facts.Name.empty() ? std::string(FallbackName) : facts.Name;
  if (name.empty()) name = "Course";
  out.Put_String(Cut_ToBytes(name, FitCourseNameBytes), nameRoom);

  constexpr std::array<FieldDefinition, 9> lap = {{{253, 4, BaseType::Uint32},
                                                   {2, 4, BaseType::Uint32},
                                                   {3, 4, BaseType::Sint32},
                                                   {4, 4, BaseType::Sint32},
                                                   {5, 4, BaseType::Sint32},
                                                   {6, 4, BaseType::Sint32},
                                                   {7, 4, BaseType::Uint32},
                                                   {8, 4, BaseType::Uint32},
                                                   {9, 4, BaseType::Uint32}}};
  out.Define(LocalLap, fit::LapMessage, lap);
  out.Begin(LocalLap);
  out.Put_Uint32(last.Time);
  out.Put_Uint32(first.Time);
  out.Put_Sint32(first.Latitude());
  out.Put_Sint32(first.Longitude());
  out.Put_Sint32(last.Latitude());
  out.Put_Sint32(last.Longitude());
  const std::uint32_t elapsedMs = (last.Time - first.Time) * 1000u;
  out.Put_Uint32(elapsedMs);
  out.Put_Uint32(elapsedMs);
  out.Put_Uint32(last.Distance - first.Distance);

  constexpr std::array<FieldDefinition, 3> event = {
      {{253, 4, BaseType::Uint32}, {0, 1, BaseType::Enum}, {1, 1, BaseType::Enum}}};
  out.Define(LocalEvent, fit::EventMessage, event);
  out.Begin(LocalEvent);
  out.Put_Uint32(first.Time);
  out.Put_Uint8(EventTimer);
  out.Put_Uint8(EventTypeStart);

  constexpr std::array<FieldDefinition, 6> record = {{{253, 4, BaseType::Uint32},
                                                      {0, 4, BaseType::Sint32},
                                                      {1, 4, BaseType::Sint32},
                                                      {5, 4, BaseType::Uint32},
                                                      {2, 2, BaseType::Uint16},
                                                      {78, 4, BaseType::Uint32}}};
  out.Define(LocalRecord, fit::RecordMessage, record);

  const std::array<FieldDefinition, 7> coursePoint = {{{254, 2, BaseType::Uint16},
                                                       {1, 4, BaseType::Uint32},
                                                       {2, 4, BaseType::Sint32},
                                                       {3, 4, BaseType::Sint32},
                                                       {4, 4, BaseType::Uint32},
                                                       {5, 1, BaseType::Enum},
                                                       {6, pointNameRoom, BaseType::String}}};
  out.Define(LocalCoursePoint, fit::CoursePointMessage, coursePoint);
  // Each course point at its record; written after the last record at or before its
  // distance, so that they stand among the records in distance order, as Garmin Connect
  // writes them (those of one record in the course's order).
  std::vector<std::string> wholeNames;
  wholeNames.reserve(facts.Points.size());
  for (const PointFacts& point : facts.Points) wholeNames.push_back(point.Name);
  const std::vector<std::string> names = Fit_PointNames(wholeNames);
  std::vector<std::size_t> placeOf(facts.Points.size());
  std::vector<std::uint32_t> distanceOf(facts.Points.size());
  std::size_t from = 0;
  for (std::size_t k = 0; k < facts.Points.size(); ++k) {
    const PointFacts& point = facts.Points[k];
    from = Place_Of(records, point, point.Time ? fit::Fit_Seconds(*point.Time) : std::nullopt, from);
    placeOf[k] = from;
    distanceOf[k] = Distance_Of(records, from, point);
  }
  std::vector<std::size_t> order(facts.Points.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t A, std::size_t B) { return distanceOf[A] < distanceOf[B]; });
  const auto put_CoursePoint = [&](std::size_t Index, std::size_t Message) {
    const PointFacts& point = facts.Points[Index];
    const std::optional<std::uint32_t> time = point.Time ? fit::Fit_Seconds(*point.Time) : std::nullopt;
    const RecordValues& at = records[placeOf[Index]];
    const bool positioned = point.Latitude != 0 && point.Longitude != 0;
    out.Begin(LocalCoursePoint);
    out.Put_Uint16(static_cast<std::uint16_t>(Message));
    out.Put_Uint32(time.value_or(at.Time));
    out.Put_Sint32(positioned ? Semicircles(point.Latitude) : at.Latitude());
    out.Put_Sint32(positioned ? Semicircles(point.Longitude) : at.Longitude());
    out.Put_Uint32(distanceOf[Index]);
    out.Put_Uint8(Options.BasicTypes ? Basic_FitType(point.Type) : point.Type);
    out.Put_String(names[Index], pointNameRoom);
  };
  std::size_t next = 0;  // of order
  for (const RecordValues& r : records) {
    for (; next < order.size() && distanceOf[order[next]] < r.Distance; ++next) put_CoursePoint(order[next], next);
    out.Begin(LocalRecord);
    out.Put_Uint32(r.Time);
    out.Put_Sint32(r.Latitude());
    out.Put_Sint32(r.Longitude());
    out.Put_Uint32(r.Distance);
    out.Put_Uint16(Altitude16(r.Altitude));
    out.Put_Uint32(r.Altitude);
  }
  for (; next < order.size(); ++next) put_CoursePoint(order[next], next);

  out.Begin(LocalEvent);
  out.Put_Uint32(last.Time);
  out.Put_Uint8(EventTimer);
  out.Put_Uint8(EventTypeStopAll);

  out.Store_Uint32(serialAt, fit::Serial_Of(out.Bytes_From(contentFrom)));
  FitCourseBytes result;
  result.Bytes = out.Finish();
  result.Records = static_cast<std::int32_t>(records.size());
  result.CoursePoints = static_cast<std::int32_t>(facts.Points.size());
  return result;
}

std::int32_t Write_FitCourseFile(const ConvertedCourse& Converted, std::string_view FallbackName,
                                 const std::string& Path, Services& Services, const FitCourseOptions& Options) {
  FileReplacement file(Path);
  const FitCourseBytes course = Encode_FitCourse(Converted, FallbackName, Services, Options);
  file.Write(course.Bytes.data(), course.Bytes.size());
  file.Commit();
  return course.Records;
}

}  // namespace korvelin
