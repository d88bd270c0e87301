#include "convert/TimeCorrection.h"

#include <algorithm>
#include <optional>
#include <string>

#include "convert/Smooth.h"
#include "course/CourseError.h"
#include "course/Values.h"

namespace korvelin {
namespace {

[[noreturn]] void Fail_At(const ConvertedCourse& Converted, std::size_t Block) {
  throw CourseError(0, Message(MessageId::ReasonCorrectedTimeOutOfYears,
                               {Figure(static_cast<long long>(Converted.Block_Line(Block) + TimeOffset + 1))}));
}

}  // namespace

void Correct_TrackPointTimes(ConvertedCourse& Converted, double Pace, FilledBlocks* Filled) {
  const std::size_t current = Blocks_BeforeTheLastTenLines(Converted, TimeOffset);
  const std::size_t count = Converted.Block_Count();
  std::size_t ready = Filled != nullptr ? 0 : count;  // blocks that may be read
  std::size_t firstTimed = count;
  for (std::size_t k = 0; k < count && firstTimed == count; ++k) {
    if (k == ready && (ready = Filled->Wait_Beyond(k)) == 0) return;
    if (Converted.Block(k).Time > 0) firstTimed = k;
  }
  if (firstTimed == count) return;

  // The blocks before the first time: back from it, at the pace.
  const TrackPointData& first = Converted.Block(firstTimed);
  for (std::size_t k = firstTimed; k-- > 0;) {
    TrackPointData& point = Converted.Block(k);
    const std::optional<double> written =
        Written_SerialTime(first.Time - std::max(0.0, first.DistanceMeters - point.DistanceMeters) * Pace);
    if (!written || !(*written > 0)) Fail_At(Converted, k);
    point.Time = *written;
  }

  // The running time: where blocks are re-set one after the other, each takes the time the
  // pace gives for the distance from the last block whose own time was kept, exactly, and only
  // the time written is rounded to its second, so that the rounding never adds up along the
  // track. The metres are summed (not the days, whose last bits would add up over millions of
  // steps).
  double anchor = first.Time, metres = 0;
  for (std::size_t k = firstTimed; k < current && k + 1 < count; ++k) {
    if (k + 1 == ready && (ready = Filled->Wait_Beyond(k + 1)) == 0) return;
    // Every block from the first timed one on has a time by now: it is the reference.
    const TrackPointData& reference = Converted.Block(k);
    const double refTime = reference.Time;
    TrackPointData& next = Converted.Block(k + 1);
    const double gap = next.Time - refTime;
    if (next.Time > 0 && gap <= TimeGapLimitDays && next.Time >= refTime) {
      // The repeated copy of a point stands where it does and keeps its running time.
      if (!(gap == 0 && next.DistanceMeters == reference.DistanceMeters)) {
        anchor = next.Time;
        metres = 0;
      }
      continue;
    }
    // A distance that goes back is taken as no step at all: the pass never makes a time
    // go backwards itself.
    metres += std::max(0.0, next.DistanceMeters - reference.DistanceMeters);
    const std::optional<double> written = Written_SerialTime(anchor + metres * Pace);
    if (!written) Fail_At(Converted, k + 1);
    next.Time = *written;
  }
}

}  // namespace korvelin
