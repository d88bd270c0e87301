/*
 * Turns the bytes of a FIT file, which may be several files chained together, into one RouteFile.
 * Read_FitFile hands the walk a callback that gathers messages into a FileRead for each file of
 * the chain, so nothing is chosen until the walk has ended and its facts about damage and
 * truncation are known. It then settles the refusals and the cut-short case, takes the first file
 * holding a positioned record and adds notes on what was left out. Refusals are thrown as
 * CourseError, while a cut-short file that is not salvaged comes back as a RouteFile with CutShort
 * set.
 */
#include "format/fit/FitReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "course/CourseError.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitPointTypes.h"

namespace korvelin {
namespace {

using fit::CourseMessage;
using fit::CoursePointMessage;
using fit::FileIdMessage;
using fit::RecordMessage;
using fit::Serial_Time;

// A position in degrees from two semicircle fields, when both are there and in range.
bool Read_Position(const fit::DataMessage& Message, std::uint8_t LatitudeField, double& Latitude,
                   double& Longitude) noexcept {
  // The longitude must sit in the field numbered one above the latitude: 0 and 1 for a record, 2
  // and 3 for a course point.
  const fit::FieldValue* lat = Message.Field(LatitudeField);
  const fit::FieldValue* lon = Message.Field(static_cast<std::uint8_t>(LatitudeField + 1));
  if (!lat || !lon || lat->Type != fit::BaseType::Sint32 || lon->Type != fit::BaseType::Sint32) return false;
  const std::optional<std::int64_t> a = lat->Signed(), b = lon->Signed();
  if (!a || !b) return false;
  Latitude = static_cast<double>(*a) * fit::DegreesPerSemicircle;
  Longitude = static_cast<double>(*b) * fit::DegreesPerSemicircle;
  // The outputs are already written when this range check fails, so on false a caller must not use
  // them.
  return Latitude >= -90 && Latitude <= 90 && Longitude >= -180 && Longitude < 180;
}

// Empty both when the message lacks the field and when its value has no unsigned reading, so
// callers treat the two alike.
std::optional<std::uint64_t> Unsigned_Field(const fit::DataMessage& Message, std::uint8_t Number) noexcept {
  const fit::FieldValue* field = Message.Field(Number);
  return field ? field->Unsigned() : std::nullopt;
}

// What one of the chained files gives.
struct FileRead {
  // Stays empty until a file_id message gives a type; the first one given is kept.
  std::optional<std::uint64_t> Type;
  RouteFile Route;
  std::int32_t Unpositioned = 0;
};

// Adds one message to what its file has given so far. Type, time and name keep the first value
// found, while points and waypoints are appended in message order.
void Read_Message(const fit::DataMessage& Message, FileRead& File) {
  RouteFile& route = File.Route;
  switch (Message.Global) {
    case FileIdMessage:
      if (!File.Type) File.Type = Unsigned_Field(Message, 0);
      if (const std::optional<std::uint64_t> created = Unsigned_Field(Message, 4); created && !route.Time)
        route.Time = Serial_Time(*created);
      break;
    case CourseMessage:
      if (const fit::FieldValue* name = Message.Field(5);
          name && name->Type == fit::BaseType::String && route.Name.empty())
        route.Name = std::string(name->Text());
      break;
    case RecordMessage: {
      RoutePoint point;
      // A record without a usable position is only counted; its time, altitude and distance are
      // dropped with it.
      if (!Read_Position(Message, 0, point.Latitude, point.Longitude)) {
        ++File.Unpositioned;
        break;
      }
      // The record's own timestamp field wins; the time from a compressed header is used only when
      // that field gives nothing.
      if (const std::optional<std::uint64_t> time = Unsigned_Field(Message, 253))
        point.Time = Serial_Time(*time);
      else if (Message.CompressedTime)
        point.Time = Serial_Time(*Message.CompressedTime);
      // Field 78 is preferred to field 2. Both hold fifths of a metre above -500 m, so a raw 3000
      // gives 3000 / 5 - 500 = 100 m.
      if (const std::optional<std::uint64_t> altitude = Unsigned_Field(Message, 78))
        point.Elevation = static_cast<double>(*altitude) / 5 - 500;
      else if (const std::optional<std::uint64_t> altitude16 = Unsigned_Field(Message, 2))
        point.Elevation = static_cast<double>(*altitude16) / 5 - 500;
      // Stored in centimetres: 12345 becomes 123.45 m.
      if (const std::optional<std::uint64_t> distance = Unsigned_Field(Message, 5))
        point.Distance = static_cast<double>(*distance) / 100;
      route.Points.push_back(point);
      break;
    }
    case CoursePointMessage: {
      RouteWaypoint waypoint;
      waypoint.Positioned = Read_Position(Message, 2, waypoint.Latitude, waypoint.Longitude);
      // Read_Position may have left one of its out-of-range values here, so both are cleared.
      if (!waypoint.Positioned) waypoint.Latitude = waypoint.Longitude = 0;
      if (const std::optional<std::uint64_t> distance = Unsigned_Field(Message, 4))
        waypoint.Distance = static_cast<double>(*distance) / 100;
      if (!waypoint.Positioned && !waypoint.Distance) {
        // Nowhere to put it; kept so that it is counted among those left out.
      }
      const std::optional<std::uint64_t> type = Unsigned_Field(Message, 5);
      // A missing type counts as 0, and the mask keeps the cast to 8 bits explicit.
      waypoint.Type = std::string(Fit_PointTypeName(static_cast<std::uint8_t>(type.value_or(0) & 0xFF)));
      if (const fit::FieldValue* name = Message.Field(6); name && name->Type == fit::BaseType::String)
        waypoint.Name = std::string(name->Text());
      route.Waypoints.push_back(std::move(waypoint));
      break;
    }
    default:
      break;
  }
}

// Facts.DamagedAt is dereferenced unchecked, so call this only for a file whose DamagedAt is set.
Message Damaged_Text(const fit::FitFileFacts& Facts) {
  return Message(MessageId::ReasonFitDamaged, {Figure(static_cast<long long>(*Facts.DamagedAt)), Facts.Damage});
}

// Where a file cut short ends (Bytes, the size of all the bytes) and the size its header
// gives it, counted from the start of all the bytes.
Message Cut_ShortText(const fit::FitFileFacts& Facts, std::size_t Bytes) {
  // Size counts from the file's own start, so Start is added: a file at 1000 with size 500 should
  // end at 1500.
  return Message(MessageId::ReasonFitCutShort,
                 {Figure(static_cast<long long>(Bytes)), Figure(static_cast<long long>(Facts.Start + Facts.Size))});
}

// An empty optional equals no number, so a file without a type falls through to plain "file".
std::string Kind_Text(const std::optional<std::uint64_t>& Type) {
  if (Type == 6u) return "course";
  if (Type == 4u) return "activity";
  if (Type) return "file of type " + std::to_string(*Type);
  return "file";
}

}  // namespace

RouteFile Read_FitFile(std::string_view Bytes, bool Salvage) {
  std::vector<FileRead> files;
  const fit::FitWalk walk = fit::Walk_FitFile(std::as_bytes(std::span(Bytes.data(), Bytes.size())),
                                              [&](std::size_t Index, const fit::DataMessage& Message) {
                                                // Index may skip files that gave no data message;
                                                // those in between get empty entries.
                                                if (files.size() <= Index) files.resize(Index + 1);
                                                Read_Message(Message, files[Index]);
                                              });
  if (!walk.IsFit)
    throw CourseError(0, Message(MessageId::ReasonNotACourse, {Message(MessageId::ReasonIsNotAFitFile, {})}));
  // Files without messages at the end of the chain never reached the callback. This gives them
  // entries too, so that files[k] and walk.Files[k] describe the same file in the loop below.
  files.resize(walk.Files.size());

  // The walk stops at a file cut short: it is the last one. Unless asked to salvage what it
  // holds, nothing of it is read, so that a rider never takes part of a course for all of it.
  const fit::FitFileFacts& lastFile = walk.Files.back();
  // Damage outranks truncation: a last file that has both is not treated as cut short, and goes on
  // to the loop below.
  const bool cutShort = lastFile.Truncated && !lastFile.DamagedAt;
  if (cutShort && !Salvage) {
    RouteFile cut;
    cut.Format = "FIT";
    cut.CutShort = Cut_ShortText(lastFile, Bytes.size());
    // A lone file with no message at all gets its own wording.
    if (lastFile.Messages == 0 && walk.Files.size() == 1)
      cut.CutShort = Message(MessageId::ReasonFitCutShortAfterHeader, {Figure(static_cast<long long>(Bytes.size())),
                                                                       Figure(static_cast<long long>(lastFile.Size))});
    return cut;
  }
  const bool anyMessage = std::any_of(walk.Files.begin(), walk.Files.end(),
                                      [](const fit::FitFileFacts& Facts) { return Facts.Messages > 0; });
  // With damage in the last file this refusal is skipped, so that the loop below can report where
  // the damage is.
  if (!anyMessage && !lastFile.DamagedAt)
    throw CourseError(0, Message(MessageId::ReasonNotACourse, {Message(MessageId::ReasonFitHeaderAlone, {})}));

  // The first sound file with a positioned record; a damaged one before it is refused.
  for (std::size_t k = 0; k < walk.Files.size(); ++k) {
    const fit::FitFileFacts& facts = walk.Files[k];
    // Tested before the points, so a damaged file is refused even if it gave some. Damage in file
    // 3 does not matter here once file 2 has been chosen; it only becomes a note.
    if (facts.DamagedAt) throw CourseError(0, Damaged_Text(facts));
    FileRead& file = files[k];
    if (file.Route.Points.empty()) continue;
    // Only Route is moved from; Type and Unpositioned are still read from file below.
    RouteFile route = std::move(file.Route);
    route.Format = "FIT";
    route.Version = Kind_Text(file.Type);
    route.Source = RouteFile::Kind::Track;
    if (file.Type != 6u) route.Waypoints.clear();  // only a course's course points are the rider's cues
    // The note counts files from 1, so k = 1 is reported as file 2; the first file needs no note.
    if (k > 0)
      route.Notes.push_back(Message(MessageId::NoteFitFileOfChainRead, {Figure(static_cast<long long>(k + 1))}));
    // Reached only when salvaging, as a cut-short last file has otherwise returned already.
    if (facts.Truncated)
      route.Notes.push_back(Message(MessageId::NoteFitFileEndsEarly, {Figure(static_cast<long long>(Bytes.size()))}));
    if (file.Unpositioned > 0)
      route.Notes.push_back(Counted(static_cast<long long>(file.Unpositioned),
                                    MessageId::NoteOneRecordWithoutPositionLeftOut,
                                    MessageId::NoteManyRecordsWithoutPositionLeftOut));
    // Later files are noted only for damage or truncation, damage first; a sound one is passed
    // over without a note.
    for (std::size_t later = k + 1; later < walk.Files.size(); ++later) {
      const fit::FitFileFacts& other = walk.Files[later];
      if (other.DamagedAt)
        route.Notes.push_back(Message(MessageId::NoteLaterFitFileLeftOut, {Damaged_Text(other)}));
      else if (other.Truncated)
        route.Notes.push_back(Message(MessageId::NoteLaterFitFileLeftOut, {Cut_ShortText(other, Bytes.size())}));
    }
    return route;
  }
  // No file had a positioned record. The result carries just the format and the first file's kind;
  // names, waypoints and counts gathered on the way are dropped.
  RouteFile none;
  none.Format = "FIT";
  if (!files.empty()) none.Version = Kind_Text(files.front().Type);
  return none;
}

}  // namespace korvelin
