#include "convert/Densify.h"

#include <cmath>
#include <string>
#include <vector>

#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// One track point block of the source, as found by the first walk.
struct SourceBlock {
  std::size_t Begin = 0;  // the "<Trackpoint>" line
  std::size_t End = 0;    // the "</Trackpoint>" line
  TrackPointData Point;
};

long long Line_Number(std::size_t Index) { return static_cast<long long>(Index) + 1; }

// First walk: reads every block, checks its shape and finds where it ends.
std::vector<SourceBlock> Read_Blocks(const LineList& Lines, Services& Services) {
  std::vector<SourceBlock> blocks;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    if (!Contains_NoCase(line, "<Trackpoint>")) continue;
    if (Contains_NoCase(line, "</Trackpoint>"))
      throw CourseError(Line_Number(i),
                        "a whole <Trackpoint> block stands on one line; the course must be "
                        "written one element per line");
    SourceBlock block;
    block.Begin = i;
    bool opensAnother = false;
    block.Point = Read_TrackPointData(Lines, i, Services, block.End, &opensAnother);
    if (block.End <= i || opensAnother || !Contains_NoCase(Lines[block.End], "</Trackpoint>"))
      throw CourseError(Line_Number(i), "<Trackpoint> block is not closed by </Trackpoint>");
    blocks.push_back(block);
    i = block.End;
  }
  return blocks;
}

// Number of points to insert between Prev and Cur: floor(step / 50), 0 for a step below
// 50 m or a negative one. Kept as a double until it is known to be small.
double Insert_Count(const TrackPointData& Prev, const TrackPointData& Cur) {
  const double step = Cur.DistanceMeters - Prev.DistanceMeters;
  const double n = std::floor(step / PointSpacingMeters);
  return n > 0 ? n : 0;
}

TrackPointData Interpolate(const TrackPointData& Prev, const TrackPointData& Cur, double J,
                           double Parts) {
  const auto at = [&](double TrackPointData::*Field) {
    return Prev.*Field + J * ((Cur.*Field - Prev.*Field) / Parts);
  };
  TrackPointData p;
  p.Time = at(&TrackPointData::Time);
  p.LatitudeDegrees = at(&TrackPointData::LatitudeDegrees);
  p.LongitudeDegrees = at(&TrackPointData::LongitudeDegrees);
  p.AltitudeMeters = at(&TrackPointData::AltitudeMeters);
  p.DistanceMeters = at(&TrackPointData::DistanceMeters);
  return p;
}

// Writes Point as a block; a time that cannot be written names the source line.
void Add_Block(LineList& Out, std::size_t& D, const TrackPointData& Point, std::size_t SourceLine,
               std::vector<std::size_t>* Starts) {
  Starts->push_back(D);
  try {
    Add_TrackPointData(Out, D, Point);
  } catch (const CourseError& error) {
    throw CourseError(Line_Number(SourceLine), error.reason());
  }
}

}  // namespace

LineList Insert_TrackPoints(const LineList& CourseLines, Services& Services, DensifyReport* Report) {
  DensifyReport local;
  DensifyReport& report = Report != nullptr ? *Report : local;
  report = DensifyReport();
  std::vector<std::size_t>* const BlockStarts = &report.BlockStarts;
  const std::vector<SourceBlock> blocks = Read_Blocks(CourseLines, Services);

  // Count what will be written before writing anything.
  std::size_t sourceBlockLines = 0;
  double written = 0;
  const TrackPointData* prev = nullptr;
  std::int32_t withoutPosition = 0;
  for (const SourceBlock& block : blocks) {
    sourceBlockLines += block.End - block.Begin + 1;
    if (!Has_Position(block.Point)) {
      ++withoutPosition;
      continue;
    }
    if (prev != nullptr) {
      written += 2 + Insert_Count(*prev, block.Point);  // prev again, inserted points, cur
    } else {
      written += 1;
    }
    if (written > static_cast<double>(MaxConvertedTrackPoints))
      throw CourseError(Line_Number(block.Begin),
                        "the course would need more than 10,000,000 track points (distance " +
                            Write_Number(block.Point.DistanceMeters) + " m); is the distance corrupt?");
    prev = &block.Point;
  }
  report.LeftOut = withoutPosition;

  LineList out;
  out.reserve(CourseLines.size() - sourceBlockLines +
              static_cast<std::size_t>(written) * BlockLines);
  BlockStarts->reserve(static_cast<std::size_t>(written));

  Services.Set_ProgressValue(ProgressBar::Segment, 0);
  Services.Set_ProgressValue(ProgressBar::Course, 0);
  Services.Set_ProgressMaximum(ProgressBar::Course, static_cast<long long>(CourseLines.size()) - 1);

  std::size_t d = 0;
  std::size_t next = 0;  // next source block
  TrackPointData previous;
  bool havePrevious = false;
  // The last "<Track>" line written and whether a block or a line other than a blank one
  // followed it, so that a track left empty can be taken out again.
  std::size_t trackOpen = 0;
  bool inTrack = false, trackHolds = false;
  for (std::size_t i = 0; i < CourseLines.size(); ++i) {
    if (next < blocks.size() && blocks[next].Begin == i) {
      const SourceBlock& block = blocks[next++];
      const TrackPointData& cur = block.Point;
      if (Has_Position(cur)) {
        const double n = havePrevious ? Insert_Count(previous, cur) : 0;
        if (havePrevious) Add_Block(out, d, previous, i, BlockStarts);
        Services.Set_ProgressValue(ProgressBar::Segment, 0);
        const long long count = static_cast<long long>(n);
        if (count > 0) Services.Set_ProgressMaximum(ProgressBar::Segment, count);
        for (long long j = 1; j <= count; ++j) {
          Add_Block(out, d, Interpolate(previous, cur, static_cast<double>(j), n + 1), i, BlockStarts);
          Services.Set_ProgressValue(ProgressBar::Segment, j);
          Services.Process_PendingEvents();
        }
        report.OwnBlocks.push_back(BlockStarts->size());
        Add_Block(out, d, cur, i, BlockStarts);
        previous = cur;
        havePrevious = true;
        trackHolds = true;
      }
      i = block.End;
    } else {
      const std::string& line = CourseLines[i];
      if (inTrack && Contains_NoCase(line, "</Track>") && !trackHolds) {
        out.resize(trackOpen);
        d = trackOpen;
        inTrack = false;
        ++report.EmptyTracks;
      } else {
        if (Contains_NoCase(line, "<Track>")) {
          inTrack = true;
          trackHolds = false;
          trackOpen = d;
        } else if (inTrack && line.find_first_not_of(" \t") != std::string::npos) {
          trackHolds = true;
        }
        out.push_back(line);
        ++d;
      }
    }
    Services.Set_ProgressValue(ProgressBar::Course, static_cast<long long>(i) + 1);
    Services.Process_PendingEvents();
  }
  if (out.empty()) out.emplace_back();
  return out;
}

}  // namespace korvelin
