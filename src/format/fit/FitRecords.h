// The record messages of a FIT course, made from the converted course's blocks by chunks of
// blocks: a first look at the blocks finds where each chunk starts (the record before it,
// its first record's number), so that any chunk's records can be made, on any thread and as
// often as needed, without those before it and without holding all of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "course/ConvertedCourse.h"

namespace korvelin::fit {

// A record as it is written, and the position it was made from. The semicircles follow from
// the degrees, so they are not held.
struct RecordValues {
  double LatitudeDegrees = 0;
  double LongitudeDegrees = 0;
  std::uint32_t Time = 0;      // FIT seconds
  std::uint32_t Distance = 0;  // cm
  std::uint32_t Altitude = 0;  // (m + 500) * 5, 0xFFFFFFFF when it does not fit
  [[nodiscard]] std::int32_t Latitude() const noexcept;
  [[nodiscard]] std::int32_t Longitude() const noexcept;
};

// A record's position as a track point's.
[[nodiscard]] TrackPointData Position_Of(const RecordValues& Record) noexcept;
// Degrees as semicircles, rounded and kept within a sint32.
[[nodiscard]] std::int32_t Semicircles(double Degrees) noexcept;
// The 16-bit altitude field of a 32-bit one: invalid where that is or it does not fit.
[[nodiscard]] std::uint16_t Altitude16(std::uint32_t Altitude32) noexcept;

// Where the records of a run of blocks start: the last record made from a block before it.
struct RecordStart {
  RecordValues Before;
  double AltitudeBefore = 0;  // metres, of the block Before was made from
  bool Any = false;           // a record was made before
};

struct RecordChunk {
  std::size_t FirstBlock = 0;
  std::size_t EndBlock = 0;
  std::size_t FirstRecord = 0;  // the number of its first record among all
  std::size_t Count = 0;        // its records
  RecordStart Start;
  std::uint32_t LastTime = 0;      // of its last record (when it has one)
  std::uint32_t LastDistance = 0;  // cm, of its last record
};

// The records of Blocks, one a place: a block at the same position and distance as the one
// before is left out; times in whole seconds and distances in centimetres, each at least the
// one before (the largest of the blocks' so far); a step of 49.9 m or more by distance or on
// the ground (WGS84) split into equal parts, short enough of 50 m that the rounding of
// positions and distances never reaches it.
class RecordPlan {
 public:
  // Finds the chunks of ChunkBlocks blocks (at least 1) of Blocks, which must outlive the
  // plan, on several threads. Throws CourseError (line 0) for no blocks, a time outside FIT's
  // range (1989-2125) or positions so far apart that splitting them would pass 20,000,000
  // records: the one of the first block, in order, where writing the records one by one
  // would meet it.
  RecordPlan(const BlockValues& Blocks, std::size_t ChunkBlocks);

  [[nodiscard]] std::size_t Records() const noexcept { return records_; }
  [[nodiscard]] const std::vector<RecordChunk>& Chunks() const noexcept { return chunks_; }
  [[nodiscard]] const RecordValues& First() const noexcept { return first_; }
  [[nodiscard]] const RecordValues& Last() const noexcept { return last_; }
  // The records of chunk Chunk into Out (emptied first).
  void Make(std::size_t Chunk, std::vector<RecordValues>& Out) const;
  // The records of chunk Chunk given to Put in order, none held.
  void Make(std::size_t Chunk, const std::function<void(const RecordValues&)>& Put) const;
  // The chunk that holds record Index (< Records()).
  [[nodiscard]] std::size_t Chunk_Of(std::size_t Index) const noexcept;
  // The first chunk with records whose last record's time is at least Time: the one that
  // holds the first record at or after Time; Chunks().size() for none.
  [[nodiscard]] std::size_t Chunk_AtTime(std::uint32_t Time) const noexcept;

 private:
  const BlockValues& blocks_;
  std::vector<RecordChunk> chunks_;
  std::size_t records_ = 0;
  RecordValues first_, last_;
};

// Any record of a plan by its number, its chunk made when asked for and kept with the one
// asked for before it: for lookups that go back and forth across a chunk's end. One a thread.
class RecordCursor {
 public:
  explicit RecordCursor(const RecordPlan& Plan) noexcept : plan_(Plan) {}
  // Record Index (< Plan.Records()); valid until the next call.
  const RecordValues& At(std::size_t Index);

 private:
  struct Made {
    std::size_t Chunk = static_cast<std::size_t>(-1);
    std::vector<RecordValues> Records;
  };
  const RecordPlan& plan_;
  std::array<Made, 2> made_;
  std::size_t newer_ = 0;
};

}  // namespace korvelin::fit
