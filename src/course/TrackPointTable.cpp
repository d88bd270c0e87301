#include "course/TrackPointTable.h"

#include <algorithm>
#include <optional>

#include "course/CourseError.h"
#include "course/Parallel.h"

namespace korvelin {
namespace {

constexpr std::size_t LinesPerEvent = 256;
// A course of fewer lines is read by one thread; more are shared out in runs of at least the
// first and at most the second many lines, each starting at a "<Trackpoint>" line: a few
// runs at a time hold a mapped file's pages, and each run's blocks are held only until they
// are copied into the table, so that the table does not stand twice in memory.
constexpr std::size_t LinesPerWorker = 65536;
constexpr std::size_t MostLinesPerRun = LinesPerWorker;

long long Line_Number(std::size_t Index) { return static_cast<long long>(Index) + 1; }

// Reads the blocks that open at lines First .. Stop - 1 of Text into Table (a block that
// opens there is read to its end, wherever that is), and whether those lines are simple.
// Services, when given, is asked for pending events now and then.
// Runs on several threads read into tables and facts that stand side by side: the walk
// keeps its own and hands them over at the end, so that no two threads write to one cache
// line for every line they read.
void Read_Blocks(const CourseText& Text, std::size_t First, std::size_t Stop, TrackPointTable& Into,
                 TrackPointTableFacts& Facts, Services* Services) {
  TrackPointTable Table = std::move(Into);
  bool Simple = Facts.AllSimple;
  std::int32_t opening = Facts.TrackPointLines;
  const std::size_t last = Text.Line_Count() - 1;
  std::size_t nextEvent = First;
  for (std::size_t i = First; i < Stop; ++i) {
    if (Services != nullptr && i >= nextEvent) {
      Services->Process_PendingEvents();
      nextEvent = i + LinesPerEvent;
    }
    BlockLine line = Scan_BlockLine(Text.Line(i));
    Simple = Simple && line.Simple;
    if (!line.OpensTrackPoint) continue;
    ++opening;
    if (line.ClosesTrackPoint) throw CourseError(Line_Number(i), Message(MessageId::ReasonTrackPointOnOneLine, {}));
    TrackPointBlock block;
    block.Begin = static_cast<BlockLineIndex>(i);
    double* const values[] = {&block.Point.Time, &block.Point.LatitudeDegrees, &block.Point.LongitudeDegrees,
                              &block.Point.AltitudeMeters, &block.Point.DistanceMeters};
    BlockLineIndex* const lines[] = {&block.TimeLine, &block.LatitudeLine, &block.LongitudeLine, &block.AltitudeLine,
                                     &block.DistanceLine};
    bool opensAnother = false;
    // The lines the reader examines: the opening line and those up to the closing one, or
    // up to the text's last line, which is never examined.
    std::size_t k = i;
    for (;;) {
      if (k > i && line.OpensTrackPoint) opensAnother = true;
      if (line.ClosesPosition && block.PositionEnd == TrackPointBlock::NoLine)
        block.PositionEnd = static_cast<BlockLineIndex>(k);
      if (line.Field != BlockField::None) {
        const auto f = static_cast<std::size_t>(line.Field);
        *values[f] = Read_FieldValue(line.Field, line.Text, Line_Number(k));
        *lines[f] = static_cast<BlockLineIndex>(k);
      }
      ++k;
      if (k >= last) break;
      line = Scan_BlockLine(Text.Line(k));
      Simple = Simple && line.Simple;
      if (line.OpensTrackPoint) ++opening;
      if (line.ClosesTrackPoint) break;
    }
    // Stopped before the last line: at a closing line. At the last line: it must close.
    block.End = static_cast<BlockLineIndex>(k < last ? k : last);
    bool closed = k < last;
    if (!closed) {
      const BlockLine end = Scan_BlockLine(Text.Line(last));
      Simple = Simple && end.Simple;
      if (end.OpensTrackPoint && last != i) ++opening;
      closed = end.ClosesTrackPoint;
    }
    if (block.End <= i || opensAnother || !closed)
      throw CourseError(Line_Number(i), Message(MessageId::ReasonTrackPointNotClosed, {}));
    Table.push_back(block);
    i = block.End;
  }
  Into = std::move(Table);
  Facts.AllSimple = Simple;
  Facts.TrackPointLines = opening;
}

// The table read in runs on several threads, or nothing when that cannot give what one
// thread gives: a fault anywhere (one thread then finds the first), or a run whose last
// block reaches into the next run.
std::optional<TrackPointTable> Read_InRuns(const CourseText& Text, TrackPointTableFacts& Facts) {
  const std::size_t count = Text.Line_Count();
  const std::size_t threads = Worker_Threads();
  const std::size_t runs =
      threads < 2 ? 1 : std::max(std::min<std::size_t>(threads, count / LinesPerWorker), count / MostLinesPerRun);
  if (runs < 2) return std::nullopt;
  // Each run starts at the first line from its share on that opens a block.
  std::vector<std::size_t> starts = {0};
  for (std::size_t r = 1; r < runs; ++r) {
    std::size_t at = std::max(starts.back() + 1, count / runs * r);
    while (at < count && !Scan_BlockLine(Text.Line(at)).OpensTrackPoint) ++at;
    if (at >= count) break;
    starts.push_back(at);
  }
  starts.push_back(count);
  const std::size_t used = starts.size() - 1;
  std::vector<TrackPointTable> tables(used);
  std::vector<TrackPointTableFacts> facts(used);
  std::vector<char> failed(used, 0);
  Run_Parallel(used, [&](std::size_t R) {
    try {
      tables[R].reserve((starts[R + 1] - starts[R]) / 9 + 1);
      Read_Blocks(Text, starts[R], starts[R + 1], tables[R], facts[R], nullptr);
      Text.Forget_Lines(starts[R], starts[R + 1] - starts[R]);  // its values are in the table now
      if (!tables[R].empty() && tables[R].back().End >= starts[R + 1]) failed[R] = 1;
    } catch (...) {
      failed[R] = 1;
    }
  });
  std::vector<std::size_t> firsts(used + 1, 0);  // where each run's blocks go
  for (std::size_t r = 0; r < used; ++r) {
    if (failed[r]) return std::nullopt;
    firsts[r + 1] = firsts[r] + tables[r].size();
  }
  TrackPointTable table;
  table.resize(firsts.back());
  Run_Parallel(used, [&](std::size_t R) {
    std::copy(tables[R].begin(), tables[R].end(), table.begin() + static_cast<std::ptrdiff_t>(firsts[R]));
    TrackPointTable().swap(tables[R]);
  });
  Facts = TrackPointTableFacts();
  for (std::size_t r = 0; r < used; ++r) {
    Facts.AllSimple = Facts.AllSimple && facts[r].AllSimple;
    Facts.TrackPointLines += facts[r].TrackPointLines;
  }
  return table;
}

}  // namespace

TrackPointTable Read_TrackPointTable(const CourseText& Text, Services& Services, TrackPointTableFacts* Facts) {
  // Every line is then named by a BlockLineIndex below NoLine.
  if (Text.Line_Count() > TrackPointBlock::NoLine) throw CourseError(0, Message(MessageId::ReasonTooManyLines, {}));
  TrackPointTableFacts facts;
  if (std::optional<TrackPointTable> shared = Read_InRuns(Text, facts)) {
    if (Facts != nullptr) *Facts = facts;
    return std::move(*shared);
  }
  TrackPointTable table;
  table.reserve(Text.Line_Count() / 9 + 1);
  facts = TrackPointTableFacts();
  Read_Blocks(Text, 0, Text.Line_Count(), table, facts, &Services);
  if (Facts != nullptr) *Facts = facts;
  return table;
}

}  // namespace korvelin
