#include "format/fit/FitCourseWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "course/CourseError.h"
#include "course/CourseNames.h"
#include "course/Parallel.h"
#include "course/PlaneAround.h"
#include "course/PortableMath.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"
#include "course/Utf8.h"
#include "course/Values.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitPointTypes.h"
#include "format/fit/FitRecords.h"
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

using fit::Position_Of;
using fit::RecordChunk;
using fit::RecordCursor;
using fit::RecordPlan;
using fit::RecordValues;
using fit::Semicircles;

// Blocks a chunk of records is made of: some 40,000 records, about a MiB of the file.
constexpr std::size_t ChunkBlocks = 8192;
// Chunks made at a time while the earlier ones are hashed: the file's bytes held at once.
constexpr std::size_t WaveChunks = 8;
// The bytes of a record message and of a course point message.
constexpr std::size_t RecordBytes = 23, CoursePointBytes = 36;

// Where a course point stands: the record it is placed at, that record, its own distance.
struct PointPlace {
  std::size_t Index = 0;
  RecordValues At;
  std::uint32_t Distance = 0;  // cm
};

bool Positioned(const PointFacts& Point) noexcept { return Point.Latitude != 0 && Point.Longitude != 0; }

std::optional<std::uint32_t> Time_Of(const PointFacts& Point) noexcept {
  return Point.Time ? fit::Fit_Seconds(*Point.Time) : std::nullopt;
}

// The nearest record found so far, and how far it is (the first of equals is kept).
struct Nearest {
  double Metres = std::numeric_limits<double>::infinity();
  std::size_t Index = 0;
};

// The distance (cm) of a course point that stands at record Index: the record's, or, for a
// point on the track within a metre of one of the steps on either side of the record
// (a cue made part of the way along a step), its own distance along that step.
std::uint32_t Distance_Of(RecordCursor& Records, std::size_t Total, std::size_t Index, const PointFacts& Point) {
  const RecordValues at = Records.At(Index);
  if (!Positioned(Point)) return at.Distance;
  const PlaneAround plane(Point.Latitude, Point.Longitude);
  std::uint32_t distance = at.Distance;
  double nearest = 1;  // metres
  for (const std::size_t first : {Index - 1, Index}) {
    if (Index == 0 && first != Index) continue;
    if (first + 1 >= Total) continue;
    const RecordValues a = Records.At(first);
    const RecordValues b = Records.At(first + 1);
    const SegmentNearness near = plane.Nearest_OnSegment(Position_Of(a), Position_Of(b));
    if (near.Metres > nearest || !(near.Fraction > 0 && near.Fraction < 1)) continue;
    nearest = near.Metres;
    distance = a.Distance +
               static_cast<std::uint32_t>(std::llround(static_cast<double>(b.Distance - a.Distance) * near.Fraction));
  }
  return distance;
}

// Indices 0 .. Count - 1 by the chunk Chunk_Of gives each, for work a chunk at a time.
std::vector<std::vector<std::size_t>> By_Chunk(std::size_t Count,
                                               const std::function<std::size_t(std::size_t)>& Chunk_Of) {
  std::vector<std::pair<std::size_t, std::size_t>> keyed;
  for (std::size_t k = 0; k < Count; ++k)
    if (const std::size_t chunk = Chunk_Of(k); chunk != static_cast<std::size_t>(-1)) keyed.emplace_back(chunk, k);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    if (k == 0 || keyed[k].first != keyed[k - 1].first) groups.emplace_back();
    groups.back().push_back(keyed[k].second);
  }
  return groups;
}

// Where each course point stands. A point with a time: among the records at its time (the
// first at or after it, and those with the same time), the nearest to it; past the last
// record's time, the last. Without a time, the nearest of all; without a position either,
// where the point before it stands. Only the chunks of records the points need are made.
std::vector<PointPlace> Place_Points(const RecordPlan& Plan, const std::vector<PointFacts>& Points) {
  const std::size_t total = Plan.Records(), none = static_cast<std::size_t>(-1);
  const std::vector<RecordChunk>& chunks = Plan.Chunks();
  std::vector<PointPlace> places(Points.size());
  const auto timedChunk = [&](std::size_t K) {
    const std::optional<std::uint32_t> time = Time_Of(Points[K]);
    if (!time) return none;
    const std::size_t chunk = Plan.Chunk_AtTime(*time);
    if (chunk == chunks.size()) places[K].Index = total - 1;
    return chunk == chunks.size() ? none : chunk;
  };
  const std::vector<std::vector<std::size_t>> timed = By_Chunk(Points.size(), timedChunk);
  Run_Parallel(timed.size(), [&](std::size_t G) {
    RecordCursor records(Plan);
    for (const std::size_t k : timed[G]) {
      const PointFacts& point = Points[k];
      const std::uint32_t time = *Time_Of(point);
      const RecordChunk& chunk = chunks[Plan.Chunk_AtTime(time)];
      std::size_t low = chunk.FirstRecord, high = chunk.FirstRecord + chunk.Count;
      while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (records.At(middle).Time < time)
          low = middle + 1;
        else
          high = middle;
      }
      const std::size_t first = low;
      const std::uint32_t atTime = records.At(first).Time;
      std::size_t last = first + 1;
      while (last < total && records.At(last).Time == atTime) ++last;
      places[k].Index = first;
      if (!Positioned(point)) continue;
      const PlaneAround plane(point.Latitude, point.Longitude);
      Nearest best{std::numeric_limits<double>::infinity(), first};
      for (std::size_t r = first; r < last; ++r) {
        const double metres = plane.Metres_To(Position_Of(records.At(r)));
        if (metres < best.Metres) best = Nearest{metres, r};
      }
      places[k].Index = best.Index;
    }
  });
  // Untimed points with a position: the nearest of every chunk, then of them all.
  std::vector<std::size_t> anywhere;
  for (std::size_t k = 0; k < Points.size(); ++k)
    if (!Time_Of(Points[k]) && Positioned(Points[k])) anywhere.push_back(k);
  if (!anywhere.empty()) {
    std::vector<PlaneAround> planes;
    for (const std::size_t k : anywhere) planes.emplace_back(Points[k].Latitude, Points[k].Longitude);
    std::vector<std::vector<Nearest>> nearest(chunks.size(), std::vector<Nearest>(anywhere.size()));
    Run_Parallel(chunks.size(), [&](std::size_t C) {
      std::vector<RecordValues> records;
      Plan.Make(C, records);
      for (std::size_t p = 0; p < anywhere.size(); ++p) {
        Nearest& best = nearest[C][p];
        for (std::size_t r = 0; r < records.size(); ++r) {
          const double metres = planes[p].Metres_To(Position_Of(records[r]));
          if (metres < best.Metres) best = Nearest{metres, chunks[C].FirstRecord + r};
        }
      }
    });
    for (std::size_t p = 0; p < anywhere.size(); ++p) {
      Nearest best;
      for (std::size_t c = 0; c < chunks.size(); ++c)
        if (nearest[c][p].Metres < best.Metres) best = nearest[c][p];
      places[anywhere[p]].Index = best.Index;
    }
  }
  std::size_t from = 0;
  for (std::size_t k = 0; k < Points.size(); ++k) {
    if (!Time_Of(Points[k]) && !Positioned(Points[k])) places[k].Index = std::min(from, total - 1);
    from = places[k].Index;
  }
  // Each point's record and distance, from the chunks where they stand.
  const std::vector<std::vector<std::size_t>> standing =
      By_Chunk(Points.size(), [&](std::size_t K) { return Plan.Chunk_Of(places[K].Index); });
  Run_Parallel(standing.size(), [&](std::size_t G) {
    RecordCursor records(Plan);
    for (const std::size_t k : standing[G]) {
      places[k].At = records.At(places[k].Index);
      places[k].Distance = Distance_Of(records, total, places[k].Index, Points[k]);
    }
  });
  return places;
}

// Where the file's bytes go: appended in order, and a few written again at their offset.
class ByteOut {
 public:
  virtual ~ByteOut() = default;
  virtual void Append(std::string_view Bytes) = 0;
  virtual void Store(std::uint64_t At, std::string_view Bytes) = 0;
};

class TextOut final : public ByteOut {
 public:
  explicit TextOut(std::string& Text) noexcept : text_(Text) {}
  void Append(std::string_view Bytes) override { text_.append(Bytes); }
  void Store(std::uint64_t At, std::string_view Bytes) override {
    text_.replace(static_cast<std::size_t>(At), Bytes.size(), Bytes);
  }

 private:
  std::string& text_;
};

class FileOut final : public ByteOut {
 public:
  explicit FileOut(FileReplacement& File) noexcept : file_(File) {}
  void Append(std::string_view Bytes) override { file_.Write(Bytes.data(), Bytes.size()); }
  void Store(std::uint64_t At, std::string_view Bytes) override { file_.Write_At(At, Bytes.data(), Bytes.size()); }

 private:
  FileReplacement& file_;
};

// The file's pieces given to Take in order, on a thread of its own while later pieces are
// made (or at once where the load is to use one thread): one appends them to the file,
// another hashes them for the serial. A piece's bytes stay untouched until Wait_Done has
// counted it; the first failure of Take is thrown by Add or Wait_Done.
class PieceTaker {
 public:
  PieceTaker(std::function<void(std::string_view)> Take, bool OwnThread) : take_(std::move(Take)) {
    if (OwnThread) thread_ = std::thread([this] { Serve(); });
  }
  ~PieceTaker() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  PieceTaker(const PieceTaker&) = delete;
  PieceTaker& operator=(const PieceTaker&) = delete;

  // Returns the number of pieces added so far.
  std::size_t Add(std::string_view Piece) {
    if (!thread_.joinable()) {
      take_(Piece);
      return ++done_;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (failure_) std::rethrow_exception(failure_);
      waiting_.push_back(Piece);
      ++added_;
    }
    changed_.notify_all();
    return added_;
  }
  // Waits until the first Count pieces added are taken (all of them without Count).
  void Wait_Done(std::size_t Count = static_cast<std::size_t>(-1)) {
    if (!thread_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return done_ >= std::min(Count, added_) || failure_; });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      const std::string_view piece = waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      std::exception_ptr failure;
      try {
        take_(piece);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure) {
        failure_ = failure;
        waiting_.clear();
      } else {
        ++done_;
      }
      changed_.notify_all();
    }
  }

  std::function<void(std::string_view)> take_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string_view> waiting_;
  std::size_t added_ = 0, done_ = 0;  // added_ is changed by the caller's thread only
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

constexpr std::array<FieldDefinition, 5> FileIdFields = {{{0, 1, BaseType::Enum},
                                                          {1, 2, BaseType::Uint16},
                                                          {2, 2, BaseType::Uint16},
                                                          {3, 4, BaseType::Uint32z},
                                                          {4, 4, BaseType::Uint32}}};

// The file's first bytes: its header and the file_id. The serial tells this course from
// every other: the hash of all that follows the file_id, known once that is made.
// time_created is the course's start, not the moment of writing, so that one course
// converted twice gives the same bytes.
std::string Head_Of(std::uint32_t DataSize, std::uint32_t Serial, std::uint32_t FirstTime) {
  fit::FitEncoder out{fit::FitEncoder::MessagesOnly{}};
  out.Define(LocalFileId, fit::FileIdMessage, FileIdFields);
  out.Begin(LocalFileId);
  out.Put_Uint8(FileTypeCourse);
  out.Put_Uint16(ManufacturerDevelopment);
  out.Put_Uint16(0);
  out.Put_Uint32(Serial);
  out.Put_Uint32(FirstTime);
  return fit::File_Header(DataSize) + std::string(out.Bytes_From(0));
}

FitCourseBytes Write_FitCourse(const ConvertedCourse& Converted, std::string_view FallbackName, Services& Services,
                               const FitCourseOptions& Options, ByteOut& Out, std::size_t Chunk) {
  if (Converted.Block_Count() == 0) throw CourseError(0, Message(MessageId::ReasonNoTrackPointToWrite, {}));
  const CourseFacts facts = Read_CourseFacts(Converted);
  const std::size_t blocks = Converted.Blocks().size();
  Services.Set_ProgressMaximum(ProgressBar::Course, static_cast<long long>(blocks));
  const RecordPlan plan(Converted.Blocks(), Chunk);
  const RecordValues& first = plan.First();
  const RecordValues& last = plan.Last();
  const std::vector<RecordChunk>& chunks = plan.Chunks();

  // Each course point at its record; written after the last record at or before its
  // distance, so that they stand among the records in distance order, as Garmin Connect
  // writes them (those of one record in the course's order).
  std::vector<std::string> wholeNames;
  wholeNames.reserve(facts.Points.size());
  for (const PointFacts& point : facts.Points) wholeNames.push_back(point.Name);
  const std::vector<std::string> names = Fit_PointNames(wholeNames);
  const std::vector<PointPlace> places = Place_Points(plan, facts.Points);
  std::vector<std::size_t> order(facts.Points.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t A, std::size_t B) { return places[A].Distance < places[B].Distance; });
  // The points of order written before a record at Distance: those nearer the start.
  const auto points_Before = [&](std::uint32_t Distance) {
    return static_cast<std::size_t>(
        std::partition_point(order.begin(), order.end(), [&](std::size_t K) { return places[K].Distance < Distance; }) -
        order.begin());
  };
  const std::uint8_t nameRoom = FitCourseNameBytes + 1, pointNameRoom = FitPointNameBytes + 1;
  const auto put_CoursePoint = [&](fit::FitEncoder& Encoder, std::size_t Message) {
    const std::size_t index = order[Message];
    const PointFacts& point = facts.Points[index];
    const RecordValues& at = places[index].At;
    const bool positioned = Positioned(point);
    Encoder.Begin(LocalCoursePoint);
    Encoder.Put_Uint16(static_cast<std::uint16_t>(Message));
    Encoder.Put_Uint32(Time_Of(point).value_or(at.Time));
    Encoder.Put_Sint32(positioned ? Semicircles(point.Latitude) : at.Latitude());
    Encoder.Put_Sint32(positioned ? Semicircles(point.Longitude) : at.Longitude());
    Encoder.Put_Uint32(places[index].Distance);
    Encoder.Put_Uint8(Options.BasicTypes ? Basic_FitType(point.Type) : point.Type);
    Encoder.Put_String(names[index], pointNameRoom);
  };

  // The pieces after the head, in order: each appended, its CRC folded into the rest's and
  // its bytes hashed. Buffers first, so that the writer is done with them before they go.
  fit::FitEncoder front{fit::FitEncoder::MessagesOnly{}}, back{fit::FitEncoder::MessagesOnly{}};
  const std::size_t wave = std::min<std::size_t>(WaveChunks, std::max(1u, Worker_Threads()));
  std::array<std::vector<fit::FitEncoder>, 2> made;
  std::array<std::vector<std::uint16_t>, 2> madeCrcs;
  std::array<std::size_t, 2> takenWith = {0, 0};
  for (std::size_t s = 0; s < 2; ++s) {
    made[s].assign(wave, fit::FitEncoder{fit::FitEncoder::MessagesOnly{}});
    madeCrcs[s].assign(wave, 0);
  }
  const bool threads = Worker_Threads() > 1 && chunks.size() > 1;
  fit::SerialHash hash;
  PieceTaker writer([&Out](std::string_view Piece) { Out.Append(Piece); }, threads);
  PieceTaker hasher([&hash](std::string_view Piece) { hash.Add(Piece); }, threads);
  std::uint16_t restCrc = 0;
  std::uint64_t restSize = 0;
  const auto put_Piece = [&](std::string_view Bytes, std::uint16_t Crc) {
    restCrc = fit::Crc16_Combine(restCrc, Crc, Bytes.size());
    restSize += Bytes.size();
    hasher.Add(Bytes);
    return writer.Add(Bytes);
  };

  // Room for the head, written once the serial is known.
  const std::size_t headSize = Head_Of(0, 1, first.Time).size();
  Out.Append(std::string(headSize, '\0'));  // before the writer has pieces

  const std::array<FieldDefinition, 2> course = {{{4, 1, BaseType::Enum}, {5, nameRoom, BaseType::String}}};
  front.Define(LocalCourse, fit::CourseMessage, course);
  front.Begin(LocalCourse);
  front.Put_Uint8(SportCycling);
  std::string name = facts.Name.empty() ? std::string(FallbackName) : facts.Name;
  if (name.empty()) name = "Course";
  front.Put_String(Cut_ToBytes(name, FitCourseNameBytes), nameRoom);

  constexpr std::array<FieldDefinition, 9> lap = {{{253, 4, BaseType::Uint32},
                                                   {2, 4, BaseType::Uint32},
                                                   {3, 4, BaseType::Sint32},
                                                   {4, 4, BaseType::Sint32},
                                                   {5, 4, BaseType::Sint32},
                                                   {6, 4, BaseType::Sint32},
                                                   {7, 4, BaseType::Uint32},
                                                   {8, 4, BaseType::Uint32},
                                                   {9, 4, BaseType::Uint32}}};
  front.Define(LocalLap, fit::LapMessage, lap);
  front.Begin(LocalLap);
  front.Put_Uint32(last.Time);
  front.Put_Uint32(first.Time);
  front.Put_Sint32(first.Latitude());
  front.Put_Sint32(first.Longitude());
  front.Put_Sint32(last.Latitude());
  front.Put_Sint32(last.Longitude());
  const std::uint32_t elapsedMs = (last.Time - first.Time) * 1000u;
  front.Put_Uint32(elapsedMs);
  front.Put_Uint32(elapsedMs);
  front.Put_Uint32(last.Distance - first.Distance);

  constexpr std::array<FieldDefinition, 3> event = {
      {{253, 4, BaseType::Uint32}, {0, 1, BaseType::Enum}, {1, 1, BaseType::Enum}}};
  front.Define(LocalEvent, fit::EventMessage, event);
  front.Begin(LocalEvent);
  front.Put_Uint32(first.Time);
  front.Put_Uint8(EventTimer);
  front.Put_Uint8(EventTypeStart);

  constexpr std::array<FieldDefinition, 6> record = {{{253, 4, BaseType::Uint32},
                                                      {0, 4, BaseType::Sint32},
                                                      {1, 4, BaseType::Sint32},
                                                      {5, 4, BaseType::Uint32},
                                                      {2, 2, BaseType::Uint16},
                                                      {78, 4, BaseType::Uint32}}};
  front.Define(LocalRecord, fit::RecordMessage, record);

  const std::array<FieldDefinition, 7> coursePoint = {{{254, 2, BaseType::Uint16},
                                                       {1, 4, BaseType::Uint32},
                                                       {2, 4, BaseType::Sint32},
                                                       {3, 4, BaseType::Sint32},
                                                       {4, 4, BaseType::Uint32},
                                                       {5, 1, BaseType::Enum},
                                                       {6, pointNameRoom, BaseType::String}}};
  front.Define(LocalCoursePoint, fit::CoursePointMessage, coursePoint);
  put_Piece(front.Bytes_From(0), fit::Crc16(front.Bytes_From(0)));

  // The records by chunks, a wave of them made on several threads while the wave before is
  // hashed: each chunk starts with the points after the last record before it.
  for (std::size_t w = 0; w * wave < chunks.size(); ++w) {
    const std::size_t slot = w % 2, from = w * wave, count = std::min(wave, chunks.size() - from);
    writer.Wait_Done(takenWith[slot]);
    hasher.Wait_Done(takenWith[slot]);
    Run_Parallel(count, [&](std::size_t K) {
      const RecordChunk& chunk = chunks[from + K];
      // Made apart from the others' (whose sizes would share its cache line), then put back.
      fit::FitEncoder encoder = std::move(made[slot][K]);
      encoder.Clear();
      std::size_t next = chunk.Start.Any ? points_Before(chunk.Start.Before.Distance) : 0;
      encoder.Reserve(chunk.Count * RecordBytes + 8 * CoursePointBytes);
      plan.Make(from + K, [&](const RecordValues& R) {
        for (; next < order.size() && places[order[next]].Distance < R.Distance; ++next) put_CoursePoint(encoder, next);
        encoder.Begin(LocalRecord);
        encoder.Put_Uint32(R.Time);
        encoder.Put_Sint32(R.Latitude());
        encoder.Put_Sint32(R.Longitude());
        encoder.Put_Uint32(R.Distance);
        encoder.Put_Uint16(fit::Altitude16(R.Altitude));
        encoder.Put_Uint32(R.Altitude);
      });
      madeCrcs[slot][K] = fit::Crc16(encoder.Bytes_From(0));
      made[slot][K] = std::move(encoder);
    });
    for (std::size_t k = 0; k < count; ++k) takenWith[slot] = put_Piece(made[slot][k].Bytes_From(0), madeCrcs[slot][k]);
    Services.Set_ProgressValue(ProgressBar::Course, static_cast<long long>(chunks[from + count - 1].EndBlock));
    Services.Process_PendingEvents();
  }

  for (std::size_t next = points_Before(last.Distance); next < order.size(); ++next) put_CoursePoint(back, next);
  back.Begin(LocalEvent);
  back.Put_Uint32(last.Time);
  back.Put_Uint8(EventTimer);
  back.Put_Uint8(EventTypeStopAll);
  put_Piece(back.Bytes_From(0), fit::Crc16(back.Bytes_From(0)));

  const std::uint64_t dataSize = headSize - fit::FileHeaderSize + restSize;
  writer.Wait_Done();
  hasher.Wait_Done();
  const std::string head = Head_Of(static_cast<std::uint32_t>(dataSize), hash.Serial(), first.Time);
  Out.Store(0, head);
  const std::uint16_t crc = fit::Crc16_Combine(fit::Crc16(head), restCrc, restSize);
  const std::array<char, 2> crcBytes = {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
  Out.Append(std::string_view(crcBytes.data(), crcBytes.size()));
  FitCourseBytes result;
  result.Records = static_cast<std::int32_t>(plan.Records());
  result.CoursePoints = static_cast<std::int32_t>(facts.Points.size());
  return result;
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
  return Encode_FitCourseByChunks(Converted, FallbackName, Services, ChunkBlocks, Options);
}

FitCourseBytes Encode_FitCourseByChunks(const ConvertedCourse& Converted, std::string_view FallbackName,
                                        Services& Services, std::size_t Blocks, const FitCourseOptions& Options) {
  std::string bytes;
  TextOut out(bytes);
  FitCourseBytes course = Write_FitCourse(Converted, FallbackName, Services, Options, out, Blocks);
  course.Bytes = std::move(bytes);
  return course;
}

std::int32_t Write_FitCourseFile(const ConvertedCourse& Converted, std::string_view FallbackName,
                                 const std::string& Path, Services& Services, const FitCourseOptions& Options) {
  FileReplacement file(Path);
  FileOut out(file);
  const FitCourseBytes course = Write_FitCourse(Converted, FallbackName, Services, Options, out, ChunkBlocks);
  file.Commit();
  return course.Records;
}

}  // namespace korvelin
