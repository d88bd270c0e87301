#include "convert/Densify.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "convert/FilledBlocks.h"
#include "course/CourseError.h"
#include "course/GivenBackPages.h"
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

// Source blocks one task of the count before the walk looks at.
constexpr std::size_t SourceBlocksPerCount = 65536;

// Source blocks whose converted blocks one task of the parallel fill writes.
constexpr std::size_t SourceBlocksPerTask = 4096;

// Where a task of the fill starts, as the walk that lays the course out finds it: the first
// of its source blocks with a position is the Own-th such point of the course, and Previous
// the point with a position before it (none for the course's first), a copy: it may lie in a
// part of the table given back already when the task runs.
struct FillStart {
  std::size_t Own = 0;
  bool HasPrevious = false;
  TrackPointData Previous;
};

// Writes the converted blocks of the source blocks First .. Stop - 1 of Table into Out; the
// source block whose time cannot be written first, or Stop when every one can. The segment
// of the k-th point with a position ends at its own block, Report.OwnBlocks[k], and starts
// right after the previous point's (the course's first point: block 0, a segment of itself):
// the previous point again (when Repeat), the inserted ones, the point.
std::size_t Fill_Blocks(const TrackPointTable& Table, std::size_t First, std::size_t Stop, const FillStart& Start,
                        const DensifyReport& Report, ConvertedCourse& Out) noexcept {
  const std::size_t copy = Report.Repeated ? 1 : 0;
  std::size_t own = Start.Own;
  const TrackPointData* previous = Start.HasPrevious ? &Start.Previous : nullptr;
  for (std::size_t b = First; b < Stop; ++b) {
    const TrackPointData& point = Table[b].Point;
    if (!Has_Position(point)) continue;
    const std::size_t last = Report.OwnBlocks[own];
    std::size_t at = own == 0 ? 0 : Report.OwnBlocks[own - 1] + 1;
    if (previous != nullptr) {
      if (copy != 0 && !Written_Block(*previous, Out.Block(at++))) return b;
      const std::size_t inserted = last - at;
      const double parts = static_cast<double>(inserted) + 1;
      for (std::size_t j = 1; j <= inserted; ++j)
        if (!Written_Block(Interpolate(*previous, point, static_cast<double>(j), parts), Out.Block(at++))) return b;
    }
    if (!Written_Block(point, Out.Block(at))) return b;
    previous = &point;
    ++own;
  }
  return Stop;
}

// Insert_TrackPoints of Table; Consumed, when given, is Table itself, whose memory is given
// back as the fill passes it (the caller clears it).
ConvertedCourse Densify(const SharedCourseText& Course, const TrackPointTable& Table, TrackPointTable* Consumed,
                        Services& Services, DensifyReport* Report, RepeatedPoints Repeat, FillFollower* Follower) {
  DensifyReport local;
  DensifyReport& report = Report != nullptr ? *Report : local;
  report = DensifyReport();
  const bool repeat = Repeat == RepeatedPoints::Written;
  report.Repeated = repeat;
  const double copies = repeat ? 2 : 1;  // blocks of a segment besides its inserted ones
  const CourseText& text = *Course;

  // Count what will be written before writing anything: on all threads, a range of source
  // blocks a task, each block's count from the point with a position before it. Each count is
  // a whole number and none is negative, so the sums are exact, in any order, as long as they
  // stay within the limit; past it, the blocks are counted again one after the other to find
  // the one that crosses it.
  const std::size_t countTasks = (Table.size() + SourceBlocksPerCount - 1) / SourceBlocksPerCount;
  std::vector<double> taskWritten(countTasks, 0);
  std::vector<std::int32_t> taskLeftOut(countTasks, 0);
  Run_Parallel(countTasks, [&](std::size_t Task) {
    const std::size_t first = Task * SourceBlocksPerCount;
    const std::size_t stop = std::min(Table.size(), first + SourceBlocksPerCount);
    const TrackPointData* prev = nullptr;
    for (std::size_t b = first; b-- > 0;)
      if (Has_Position(Table[b].Point)) {
        prev = &Table[b].Point;
        break;
      }
    double written = 0;
    std::int32_t leftOut = 0;
    for (std::size_t b = first; b < stop; ++b) {
      const TrackPointData& point = Table[b].Point;
      if (!Has_Position(point)) {
        ++leftOut;
        continue;
      }
      written += prev != nullptr ? copies + Insert_Count(*prev, point) : 1;  // prev again, inserted, cur
      prev = &point;
    }
    taskWritten[Task] = written;
    taskLeftOut[Task] = leftOut;
  });
  double written = 0;
  for (std::size_t task = 0; task < countTasks; ++task) {
    written += taskWritten[task];
    report.LeftOut += taskLeftOut[task];
    if (!(taskWritten[task] <= static_cast<double>(MaxConvertedTrackPoints)))
      written = std::numeric_limits<double>::infinity();
  }
  if (written > static_cast<double>(MaxConvertedTrackPoints)) {
    double running = 0;
    const TrackPointData* prev = nullptr;
    for (const TrackPointBlock& block : Table) {
      if (!Has_Position(block.Point)) continue;
      running += prev != nullptr ? copies + Insert_Count(*prev, block.Point) : 1;
      if (running > static_cast<double>(MaxConvertedTrackPoints))
        throw CourseError(Line_Number(block.Begin), Message(MessageId::ReasonTooManyTrackPoints,
                                                            {Figure(Write_Number(block.Point.DistanceMeters))}));
      prev = &block.Point;
    }
    written = running;
  }

  ConvertedCourse out(Course);
  out.Reserve_Blocks(static_cast<std::size_t>(written));
  report.OwnBlocks.reserve(Table.size() - static_cast<std::size_t>(report.LeftOut));

  const std::size_t lineCount = text.Line_Count();
  Services.Set_ProgressValue(ProgressBar::Segment, 0);
  Services.Set_ProgressValue(ProgressBar::Course, 0);
  Services.Set_ProgressMaximum(ProgressBar::Course, static_cast<long long>(lineCount) - 1);

  // The walk lays the course out: kept lines, and room for each segment's blocks. It notes
  // where each task of the fill below starts.
  std::vector<FillStart> starts;
  starts.reserve(Table.size() / SourceBlocksPerTask + 1);
  std::size_t next = 0;  // next source block
  const TrackPointData* previous = nullptr;
  // The last "<Track>" line kept and whether a block or a line other than a blank one
  // followed it, so that a track left empty can be taken out again.
  std::size_t trackOpen = 0;
  bool inTrack = false, trackHolds = false;
  for (std::size_t i = 0; i < lineCount; ++i) {
    if (next < Table.size() && Table[next].Begin == i) {
      if (next % SourceBlocksPerTask == 0)
        starts.push_back(FillStart{report.OwnBlocks.size(), previous != nullptr,
                                   previous != nullptr ? *previous : TrackPointData()});
      const TrackPointBlock& block = Table[next++];
      if (Has_Position(block.Point)) {
        const long long inserted =
            previous != nullptr ? static_cast<long long>(Insert_Count(*previous, block.Point)) : 0;
        const std::size_t count =
            previous != nullptr ? static_cast<std::size_t>(inserted) + static_cast<std::size_t>(copies) : 1;
        report.OwnBlocks.push_back(static_cast<std::uint32_t>(out.Add_Blocks(count) + count - 1));
        if (inserted > 0) Services.Set_ProgressMaximum(ProgressBar::Segment, inserted);
        Services.Set_ProgressValue(ProgressBar::Segment, inserted);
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

  // The blocks' values, a range of source blocks a task, on as many threads as there are;
  // the first source block whose time cannot be written names its line. The walk above met
  // every block of the table (they lie in order between its lines). The tasks are taken in
  // the table's order: of a consumed table, the pages below the tasks all done are given back
  // as they finish, each task having read its failing block's line before; a follower is
  // told the blocks below the tasks all done, until a task fails.
  const std::size_t tasks = starts.size();
  FilledBlocks filled;
  bool complete = false;  // every block filled and told so (under doneMutex once the fill runs)
  // A follower ends before this returns or throws (it reads the course in place), let go
  // first when the fill will not end.
  struct Ending {
    FillFollower* Follower;
    FilledBlocks& Filled;
    bool& Complete;
    void End() noexcept {
      if (Follower == nullptr) return;
      if (!Complete) Filled.Abandon();
      std::exchange(Follower, nullptr)->Finish();
    }
    ~Ending() { End(); }
  };
  unsigned followers = 0;
  if (Follower != nullptr) followers = Follower->Laid_Out(out, filled);
  Ending ending{Follower, filled, complete};
  const auto segmentStart = [&](std::size_t Own) -> std::size_t {
    return Own == 0 ? 0 : std::size_t{report.OwnBlocks[Own - 1]} + 1;
  };
  if (Follower != nullptr && tasks == 0) {
    filled.Set_Filled(out.Block_Count());
    complete = true;
  }
  std::vector<long long> failedLine(tasks, 0);  // 0: every block of the task written
  std::vector<bool> done(tasks, false);
  std::size_t doneBelow = 0;  // the tasks before this one are all done
  bool failedAny = false;
  std::mutex doneMutex;
  const unsigned fillThreads = Worker_Threads() > followers ? Worker_Threads() - followers : 1;
  Run_Parallel(
      tasks,
      [&](std::size_t Task) {
        const std::size_t first = Task * SourceBlocksPerTask;
        const std::size_t stop = std::min(next, first + SourceBlocksPerTask);
        const std::size_t failed = Fill_Blocks(Table, first, stop, starts[Task], report, out);
        if (failed < stop) failedLine[Task] = Line_Number(Table[failed].Begin);
        if (Consumed == nullptr && Follower == nullptr) return;
        const std::lock_guard<std::mutex> lock(doneMutex);
        done[Task] = true;
        const std::size_t before = doneBelow;
        while (doneBelow < tasks && done[doneBelow]) ++doneBelow;
        // From a task before the last stop on, so that the page across it goes too.
        if (Consumed != nullptr && doneBelow > before)
          Give_BackElements(*Consumed, (before > 0 ? before - 1 : 0) * SourceBlocksPerTask,
                            std::min(next, doneBelow * SourceBlocksPerTask));
        if (Follower == nullptr) return;
        if (failed < stop && !failedAny) {
          failedAny = true;
          filled.Abandon();
        }
        if (failedAny || doneBelow == before) return;
        filled.Set_Filled(doneBelow == tasks ? out.Block_Count() : segmentStart(starts[doneBelow].Own));
        complete = doneBelow == tasks;
      },
      fillThreads);
  ending.End();
  for (const long long line : failedLine)
    if (line != 0) throw CourseError(line, Message(MessageId::ReasonTimeCannotBeWritten, {}));
  return out;
}

}  // namespace

double Step_Parts(double StepMeters) noexcept {
  const double inserted = std::floor(StepMeters / PointSpacingMeters);
  return inserted > 0 ? inserted + 1 : 1;
}

ConvertedCourse Insert_TrackPoints(const SharedCourseText& Course, const TrackPointTable& Table, Services& Services,
                                   DensifyReport* Report, RepeatedPoints Repeat, FillFollower* Follower) {
  return Densify(Course, Table, nullptr, Services, Report, Repeat, Follower);
}

ConvertedCourse Insert_TrackPoints(const SharedCourseText& Course, TrackPointTable&& Table, Services& Services,
                                   DensifyReport* Report, RepeatedPoints Repeat, FillFollower* Follower) {
  try {
    ConvertedCourse out = Densify(Course, Table, &Table, Services, Report, Repeat, Follower);
    TrackPointTable().swap(Table);
    return out;
  } catch (...) {
    TrackPointTable().swap(Table);
    throw;
  }
}

}  // namespace korvelin
