// Track densification: builds the converted course from the course as read. Lines outside
// track points are kept; every track point with a position becomes a block of the converted
// course, and evenly spaced points are inserted wherever two consecutive points are 50 m or
// more apart, so that no step of the converted track reaches 50 m.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/ConvertedCourse.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"

namespace korvelin {

inline constexpr double PointSpacingMeters = 50;

// The equal parts densification cuts a step of StepMeters into: floor(StepMeters / 50) + 1
// for a step of 50 m or more, else 1 (for a negative or undefined step too). A double, as a
// corrupt course's step may be far too long to count in an integer.
[[nodiscard]] double Step_Parts(double StepMeters) noexcept;
// More converted track points than this is taken as a corrupt course, not as work to do.
inline constexpr std::int64_t MaxConvertedTrackPoints = 10'000'000;
static_assert(MaxConvertedTrackPoints <= INT32_MAX);

// Whether densification writes every source point but the last twice in a row, as the
// converted layout has them, or once: a course converted before has its copies already.
enum class RepeatedPoints { Written, AlreadyThere };

// What densification tells the passes after it, beside the converted course.
class FilledBlocks;

// Work that reads the converted blocks while densification fills them, on threads of its own.
class FillFollower {
 public:
  virtual ~FillFollower() = default;
  // Called once, on the calling thread, when the course is laid out (its lines and blocks are
  // there, the blocks' values not yet), with what tells how far the fill has come in block
  // order (nothing may read a block before Filled counts it). Returns how many threads the
  // work keeps busy from now on; the fill leaves them to it (0: nothing started).
  virtual unsigned Laid_Out(ConvertedCourse& Course, FilledBlocks& Filled) = 0;
  // Called once after Laid_Out, when the fill has ended (also when it failed and Filled was
  // abandoned, or the call throws), before densification returns: returns when the work is done.
  virtual void Finish() noexcept = 0;
};

struct DensifyReport {
  // For every source point with a position, in order: the block written for it as the end of
  // its segment (its repeated copy follows right after it, unless it is the last point). The
  // blocks of the segment from point k to point k + 1 are then OwnBlocks[k], OwnBlocks[k] + 1
  // (the copy) ... OwnBlocks[k + 1]; without the copies (Repeated false), OwnBlocks[k], the
  // inserted ones, OwnBlocks[k + 1]. In four bytes each: a converted course has at most
  // MaxConvertedTrackPoints blocks.
  std::vector<std::uint32_t> OwnBlocks;
  // Whether every source point but the last was written twice.
  bool Repeated = true;
  // Source points left out for want of a position.
  std::int32_t LeftOut = 0;
  // "<Track>" elements left out because none of their points had a position (a track needs
  // at least one track point).
  std::int32_t EmptyTracks = 0;
};

// The converted course of Course, whose blocks are Table (Read_TrackPointTable of it). Every
// source point but the last is written twice in a row (the second copy opens the next
// segment); a point without a position (latitude or longitude 0) is left out and the walk
// goes on as if it were not there. The points inserted between two points share out
// their fields evenly, but for their time when one of the two has none (serial 0 or below):
// they have none either, and the time pass gives them one. A "<Track>" element that is left without any block, and
// holds nothing but blank lines besides, is left out with its opening and closing lines.
// Drives both progress bars (the segment bar shows each segment's inserted points) and asks
// for pending events per line outside the blocks and per source block; the blocks' values
// are then filled in on all threads.
// With RepeatedPoints::AlreadyThere every source point is written once, the points inserted
// into its steps of 50 m or more after it.
// Throws CourseError naming the source line for a time that cannot be written, or for a
// course that would need more than MaxConvertedTrackPoints points (checked before anything
// large is allocated). Report, when given, receives what the passes after this one need.
[[nodiscard]] ConvertedCourse Insert_TrackPoints(const SharedCourseText& Course, const TrackPointTable& Table,
                                                 Services& Services, DensifyReport* Report = nullptr,
                                                 RepeatedPoints Repeat = RepeatedPoints::Written,
                                                 FillFollower* Follower = nullptr);
// The same, consuming Table: as the fill's tasks finish, in the table's order, the memory of
// the part of the table they have all read is given back (Give_BackElements), so that the
// table and the converted blocks do not stand in memory whole at once. Table is left empty,
// its storage freed, also when the call throws; the converted course, the report and the
// errors are those of the call that keeps it.
// Follower, when given, is told once the course is laid out and follows the fill (see
// FillFollower); the call returns or throws only after Follower->Finish().
[[nodiscard]] ConvertedCourse Insert_TrackPoints(const SharedCourseText& Course, TrackPointTable&& Table,
                                                 Services& Services, DensifyReport* Report = nullptr,
                                                 RepeatedPoints Repeat = RepeatedPoints::Written,
                                                 FillFollower* Follower = nullptr);

}  // namespace korvelin
