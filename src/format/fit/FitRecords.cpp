#include "format/fit/FitRecords.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/PlaneAround.h"
#include "course/PortableMath.h"
#include "format/fit/FitCodec.h"

namespace korvelin::fit {
namespace {

std::uint32_t Centimetres(double Metres) noexcept {
  const double value = std::round(Metres * 100);
  return static_cast<std::uint32_t>(std::clamp(value, 0.0, 4294967294.0));
}

std::uint32_t Altitude32(double Metres) noexcept {
  const double raw = std::round((Metres + 500) * 5);
  return raw >= 0 && raw < 4294967295.0 ? static_cast<std::uint32_t>(raw) : 0xFFFFFFFF;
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
  const double latitude = (latitudeA / 2.0 + latitudeB / 2.0) * DegreesPerSemicircle * Radians;
  // The same bits on every platform (PortableMath), not the C library's sine and cosine.
  double sine, cosine;
  Sin_Cos(latitude, sine, cosine);
  const double w = 1 - E2 * sine * sine;
  const double meridian = Radius * (1 - E2) / (w * std::sqrt(w));
  const double normal = Radius / std::sqrt(w);
  const double north = (static_cast<double>(latitudeB) - latitudeA) * DegreesPerSemicircle * Radians * meridian;
  // The short way round; a step within half the world is its own remainder (and the
  // library's remainder costs more than the rest of the step).
  const double across = (static_cast<double>(B.Longitude()) - A.Longitude()) * DegreesPerSemicircle;
  const double east = (std::fabs(across) <= 180 ? across : std::remainder(across, 360.0)) * Radians * normal * cosine;
  return Plane_Length(north, east);
}

// A block at the same position and distance as the one before makes no record.
bool Repeats(const BlockValues& Blocks, std::size_t K) noexcept {
  if (K == 0) return false;
  const TrackPointData& block = Blocks[K];
  const TrackPointData& previous = Blocks[K - 1];
  return block.LatitudeDegrees == previous.LatitudeDegrees && block.LongitudeDegrees == previous.LongitudeDegrees &&
         block.DistanceMeters == previous.DistanceMeters;
}

struct WalkEnd {
  std::size_t Count = 0;  // records made (before a bad time)
  bool BadTime = false;   // stopped at a block whose time FIT cannot hold
};

// The records of blocks From .. To - 1 after Start, given to Put in order (only counted
// without Make).
template <bool Make, typename Put>
WalkEnd Walk_Blocks(const BlockValues& Blocks, std::size_t From, std::size_t To, const RecordStart& Start, Put&& put) {
  WalkEnd end;
  RecordValues before = Start.Before;
  double altitudeBefore = Start.AltitudeBefore;
  bool any = Start.Any;
  for (std::size_t k = From; k < To; ++k) {
    if (Repeats(Blocks, k)) continue;
    const TrackPointData& block = Blocks[k];
    const std::optional<std::uint32_t> time = Fit_Seconds(block.Time);
    if (!time) {
      end.BadTime = true;
      return end;
    }
    RecordValues record;
    record.Time = any ? std::max(*time, before.Time) : *time;
    record.LatitudeDegrees = block.LatitudeDegrees;
    record.LongitudeDegrees = block.LongitudeDegrees;
    const std::uint32_t distance = Centimetres(block.DistanceMeters);
    record.Distance = any ? std::max(distance, before.Distance) : distance;
    record.Altitude = Altitude32(block.AltitudeMeters);
    if (any) {
      const RecordValues& a = before;
      const RecordValues& b = record;
      const double centimetres = static_cast<double>(b.Distance - a.Distance);
      const double ground = Ground_Meters(a, b);
      const double parts = std::ceil(std::max({centimetres / LongestStepCentimetres, ground / LongestStepMeters, 1.0}));
      // Only a step at least as long as the limit is split (the ratio may round to 1).
      if (parts > 1 && parts <= static_cast<double>(MaxFitRecords)) {
        const int count = static_cast<int>(parts);
        if constexpr (Make) {
          for (int part = 1; part < count; ++part) {
            const double f = part / parts;
            const TrackPointData along = Position_Along(Position_Of(a), Position_Of(b), f);
            RecordValues between;
            between.Time = a.Time + static_cast<std::uint32_t>(std::floor((b.Time - a.Time) * f));
            between.LatitudeDegrees = along.LatitudeDegrees;
            between.LongitudeDegrees = std::remainder(along.LongitudeDegrees, 360.0);
            between.Distance = a.Distance + static_cast<std::uint32_t>(std::llround(centimetres * f));
            between.Altitude = Altitude32(altitudeBefore + f * (block.AltitudeMeters - altitudeBefore));
            put(between);
          }
        }
        end.Count += static_cast<std::size_t>(count - 1);
      }
    }
    if constexpr (Make) put(record);
    ++end.Count;
    before = record;
    altitudeBefore = block.AltitudeMeters;
    any = true;
  }
  return end;
}

// What a chunk's blocks say before its records are made.
struct ChunkLook {
  bool Any = false;  // a block that makes a record
  std::uint32_t MostTime = 0;
  std::uint32_t MostDistance = 0;
  std::size_t LastBlock = 0;  // the last block that makes a record
  bool BadTime = false;       // its blocks stop at a time FIT cannot hold
};

}  // namespace

TrackPointData Position_Of(const RecordValues& Record) noexcept {
  TrackPointData point;
  point.LatitudeDegrees = Record.LatitudeDegrees;
  point.LongitudeDegrees = Record.LongitudeDegrees;
  return point;
}

std::int32_t Semicircles(double Degrees) noexcept {
  const double value = std::round(Degrees / DegreesPerSemicircle);
  return static_cast<std::int32_t>(std::clamp(value, -2147483647.0, 2147483647.0));
}

std::uint16_t Altitude16(std::uint32_t Altitude32) noexcept {
  return Altitude32 < 65535 ? static_cast<std::uint16_t>(Altitude32) : 0xFFFF;
}

std::int32_t RecordValues::Latitude() const noexcept { return Semicircles(LatitudeDegrees); }
std::int32_t RecordValues::Longitude() const noexcept { return Semicircles(LongitudeDegrees); }

RecordPlan::RecordPlan(const BlockValues& Blocks, std::size_t ChunkBlocks) : blocks_(Blocks) {
  if (Blocks.size() == 0) throw CourseError(0, Message(MessageId::ReasonNoTrackPointToWrite, {}));
  ChunkBlocks = std::max<std::size_t>(ChunkBlocks, 1);
  const std::size_t count = (Blocks.size() + ChunkBlocks - 1) / ChunkBlocks;
  chunks_.resize(count);
  std::vector<ChunkLook> looks(count);
  Run_Parallel(count, [&](std::size_t C) {
    RecordChunk& chunk = chunks_[C];
    chunk.FirstBlock = C * ChunkBlocks;
    chunk.EndBlock = std::min(Blocks.size(), chunk.FirstBlock + ChunkBlocks);
    ChunkLook& look = looks[C];
    for (std::size_t k = chunk.FirstBlock; k < chunk.EndBlock; ++k) {
      if (Repeats(Blocks, k)) continue;
      const std::optional<std::uint32_t> time = Fit_Seconds(Blocks[k].Time);
      if (!time) {
        look.BadTime = true;
        break;
      }
      const std::uint32_t distance = Centimetres(Blocks[k].DistanceMeters);
      look.MostTime = look.Any ? std::max(look.MostTime, *time) : *time;
      look.MostDistance = look.Any ? std::max(look.MostDistance, distance) : distance;
      look.LastBlock = k;
      look.Any = true;
    }
  });
  // Each chunk starts from the last record before it: the blocks' largest time and distance
  // so far (the clamps), at the position of the last block that made a record.
  RecordStart running;
  std::size_t looked = count;  // chunks up to a bad time
  for (std::size_t c = 0; c < count; ++c) {
    RecordChunk& chunk = chunks_[c];
    chunk.Start = running;
    const ChunkLook& look = looks[c];
    if (look.Any) {
      const TrackPointData& block = Blocks[look.LastBlock];
      running.Before.Time = running.Any ? std::max(running.Before.Time, look.MostTime) : look.MostTime;
      running.Before.Distance = running.Any ? std::max(running.Before.Distance, look.MostDistance) : look.MostDistance;
      running.Before.LatitudeDegrees = block.LatitudeDegrees;
      running.Before.LongitudeDegrees = block.LongitudeDegrees;
      running.Before.Altitude = Altitude32(block.AltitudeMeters);
      running.AltitudeBefore = block.AltitudeMeters;
      running.Any = true;
    }
    chunk.LastTime = running.Before.Time;
    chunk.LastDistance = running.Before.Distance;
    if (look.BadTime) {
      looked = c + 1;
      break;
    }
  }
  std::vector<WalkEnd> ends(looked);
  Run_Parallel(looked, [&](std::size_t C) {
    const RecordChunk& chunk = chunks_[C];
    ends[C] = Walk_Blocks<false>(Blocks, chunk.FirstBlock, chunk.EndBlock, chunk.Start, [](const RecordValues&) {});
  });
  // The refusals in the order a walk through all the records meets them.
  for (std::size_t c = 0; c < looked; ++c) {
    RecordChunk& chunk = chunks_[c];
    chunk.FirstRecord = records_;
    chunk.Count = ends[c].Count;
    records_ += chunk.Count;
    if (records_ > MaxFitRecords) throw CourseError(0, Message(MessageId::ReasonFitPositionsTooFarApart, {}));
    if (ends[c].BadTime) throw CourseError(0, Message(MessageId::ReasonFitTimeOutOfYears, {}));
  }
  const TrackPointData& start = Blocks[0];
  first_.Time = *Fit_Seconds(start.Time);
  first_.LatitudeDegrees = start.LatitudeDegrees;
  first_.LongitudeDegrees = start.LongitudeDegrees;
  first_.Distance = Centimetres(start.DistanceMeters);
  first_.Altitude = Altitude32(start.AltitudeMeters);
  last_ = running.Before;
}

void RecordPlan::Make(std::size_t Chunk, std::vector<RecordValues>& Out) const {
  const RecordChunk& chunk = chunks_[Chunk];
  Out.clear();
  Out.reserve(chunk.Count);
  Walk_Blocks<true>(blocks_, chunk.FirstBlock, chunk.EndBlock, chunk.Start,
                    [&Out](const RecordValues& R) { Out.push_back(R); });
}

void RecordPlan::Make(std::size_t Chunk, const std::function<void(const RecordValues&)>& Put) const {
  const RecordChunk& chunk = chunks_[Chunk];
  Walk_Blocks<true>(blocks_, chunk.FirstBlock, chunk.EndBlock, chunk.Start, Put);
}

std::size_t RecordPlan::Chunk_Of(std::size_t Index) const noexcept {
  const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), Index,
                                      [](std::size_t I, const RecordChunk& C) { return I < C.FirstRecord; });
  return static_cast<std::size_t>(after - chunks_.begin()) - 1;
}

std::size_t RecordPlan::Chunk_AtTime(std::uint32_t Time) const noexcept {
  // A chunk without records keeps the time of the one before it: the one found has records.
  const auto at =
      std::partition_point(chunks_.begin(), chunks_.end(), [Time](const RecordChunk& C) { return C.LastTime < Time; });
  return static_cast<std::size_t>(at - chunks_.begin());
}

const RecordValues& RecordCursor::At(std::size_t Index) {
  const std::size_t chunk = plan_.Chunk_Of(Index);
  if (made_[newer_].Chunk != chunk) {
    newer_ = 1 - newer_;
    if (made_[newer_].Chunk != chunk) {
      plan_.Make(chunk, made_[newer_].Records);
      made_[newer_].Chunk = chunk;
    }
  }
  return made_[newer_].Records[Index - plan_.Chunks()[chunk].FirstRecord];
}

}  // namespace korvelin::fit
