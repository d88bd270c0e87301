#include "convert/Densify.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

long long Line_Number(std::size_t Index) { return static_cast<long long>(Index) + 1; }

// Number of points to insert between Prev and Cur. Kept as a double until it is known to be
// small.
double Insert_Count(const TrackPointData& Prev, const TrackPointData& Cur) {
  return Step_Parts(Cur.DistanceMeters - Prev.DistanceMeters) - 1;
}

TrackPointData Interpolate(const TrackPointData& Prev, const TrackPointData& Cur, double J, double Parts) {
  const auto at = [&](double TrackPointData::*Field) { return Prev.*Field + J * ((Cur.*Field - Prev.*Field) / Parts); };
  TrackPointData p;
  // Between a point without a time and one with a time there is none to share out: the time
  // pass gives such points the time of the pace.
  p.Time = Prev.Time > 0 && Cur.Time > 0 ? at(&TrackPointData::Time) : 0;
  p.LatitudeDegrees = at(&TrackPointData::LatitudeDegrees);
  p.LongitudeDegrees = at(&TrackPointData::LongitudeDegrees);
  p.AltitudeMeters = at(&TrackPointData::AltitudeMeters);
  p.DistanceMeters = at(&TrackPointData::DistanceMeters);
  return p;
}

// A source point with a position and where its blocks go: its segment's blocks (the previous
// point again, the inserted ones, itself) from block First on.
struct Segment {
  const TrackPointData* Previous = nullptr;  // none for the first point
  const TrackPointData* Point = nullptr;
  std::size_t Line = 0;  // the source line of its "<Trackpoint>"
  std::size_t First = 0;
  long long Inserted = 0;
  bool Repeat = true;  // the previous point is written again to open the segment
};

// Writes the blocks of Segment into Out; false (and the block left as it was) when a time
// cannot be written.
bool Fill_Segment(const Segment& S, ConvertedCourse& Out) noexcept {
  std::size_t at = S.First;
  if (S.Previous != nullptr) {
    if (S.Repeat && !Written_Block(*S.Previous, Out.Block(at++))) return false;
    const double parts = static_cast<double>(S.Inserted) + 1;
    for (long long j = 1; j <= S.Inserted; ++j)
      if (!Written_Block(Interpolate(*S.Previous, *S.Point, static_cast<double>(j), parts), Out.Block(at++)))
        return false;
  }
  return Written_Block(*S.Point, Out.Block(at));
}

}  // namespace

double Step_Parts(double StepMeters) noexcept {
  const double inserted = std::floor(StepMeters / PointSpacingMeters);
  return inserted > 0 ? inserted + 1 : 1;
}

ConvertedCourse Insert_TrackPoints(const SharedCourseText& Course, const TrackPointTable& Table, Services& Services,
                                   DensifyReport* Report, RepeatedPoints Repeat) {
  DensifyReport local;
  DensifyReport& report = Report != nullptr ? *Report : local;
  report = DensifyReport();
  const bool repeat = Repeat == RepeatedPoints::Written;
  report.Repeated = repeat;
  const double copies = repeat ? 2 : 1;  // blocks of a segment besides its inserted ones
  const CourseText& text = *Course;

  // Count what will be written before writing anything.
  double written = 0;
  const TrackPointData* prev = nullptr;
  for (const TrackPointBlock& block : Table) {
    if (!Has_Position(block.Point)) {
      ++report.LeftOut;
      continue;
    }
    written += prev != nullptr ? copies + Insert_Count(*prev, block.Point) : 1;  // prev again, inserted, cur
    if (written > static_cast<double>(MaxConvertedTrackPoints))
      throw CourseError(Line_Number(block.Begin), Message(MessageId::ReasonTooManyTrackPoints,
                                                          {Figure(Write_Number(block.Point.DistanceMeters))}));
    prev = &block.Point;
  }

  ConvertedCourse out(Course);
  out.Reserve_Blocks(static_cast<std::size_t>(written));
  report.OwnBlocks.reserve(Table.size() - static_cast<std::size_t>(report.LeftOut));

  const std::size_t lineCount = text.Line_Count();
  Services.Set_ProgressValue(ProgressBar::Segment, 0);
  Services.Set_ProgressValue(ProgressBar::Course, 0);
  Services.Set_ProgressMaximum(ProgressBar::Course, static_cast<long long>(lineCount) - 1);

  // The walk lays the course out: kept lines, and room for each segment's blocks.
  std::vector<Segment> segments;
  segments.reserve(report.OwnBlocks.capacity());
  std::size_t next = 0;  // next source block
  const TrackPointData* previous = nullptr;
  // The last "<Track>" line kept and whether a block or a line other than a blank one
  // followed it, so that a track left empty can be taken out again.
  std::size_t trackOpen = 0;
  bool inTrack = false, trackHolds = false;
  for (std::size_t i = 0; i < lineCount; ++i) {
    if (next < Table.size() && Table[next].Begin == i) {
      const TrackPointBlock& block = Table[next++];
      if (Has_Position(block.Point)) {
        Segment segment;
        segment.Previous = previous;
        segment.Point = &block.Point;
        segment.Line = i;
        segment.Inserted = previous != nullptr ? static_cast<long long>(Insert_Count(*previous, block.Point)) : 0;
        segment.Repeat = repeat;
        const std::size_t count =
            previous != nullptr ? static_cast<std::size_t>(segment.Inserted) + static_cast<std::size_t>(copies) : 1;
        segment.First = out.Add_Blocks(count);
        report.OwnBlocks.push_back(segment.First + count - 1);
        if (segment.Inserted > 0) Services.Set_ProgressMaximum(ProgressBar::Segment, segment.Inserted);
        Services.Set_ProgressValue(ProgressBar::Segment, segment.Inserted);
        segments.push_back(segment);
        previous = &block.Point;
        trackHolds = true;
      }
      i = block.End;
    } else {
      const std::string_view line = text.Line(i);
      if (inTrack && !trackHolds && Contains_NoCase(line, "</Track>")) {
        out.Truncate(trackOpen);
        inTrack = false;
        ++report.EmptyTracks;
      } else {
        if (Contains_NoCase(line, "<Track>")) {
          inTrack = true;
          trackHolds = false;
          trackOpen = out.Line_Count();
        } else if (inTrack && line.find_first_not_of(" \t") != std::string_view::npos) {
          trackHolds = true;
        }
        out.Add_SourceLine(i);
      }
    }
    Services.Set_ProgressValue(ProgressBar::Course, static_cast<long long>(i) + 1);
    Services.Process_PendingEvents();
  }

  // The blocks' values, segment by segment on as many threads as there are; the first
  // segment whose time cannot be written names its line.
  std::vector<char> failed(segments.size(), 0);
  constexpr std::size_t SegmentsPerTask = 4096;
  const std::size_t tasks = (segments.size() + SegmentsPerTask - 1) / SegmentsPerTask;
  Run_Parallel(tasks, [&](std::size_t Task) {
    const std::size_t end = std::min(segments.size(), (Task + 1) * SegmentsPerTask);
    for (std::size_t k = Task * SegmentsPerTask; k < end; ++k)
      if (!Fill_Segment(segments[k], out)) failed[k] = 1;
  });
  for (std::size_t k = 0; k < segments.size(); ++k)
    if (failed[k]) throw CourseError(Line_Number(segments[k].Line), Message(MessageId::ReasonTimeCannotBeWritten, {}));
  return out;
}

}  // namespace korvelin
