#include "convert/TimeCorrection.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "convert/Blocks.h"
#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr std::string_view TimeOpen = "<Time>";
constexpr std::string_view TimeClose = "</Time>";
constexpr std::string_view DistanceOpen = "<DistanceMeters>";
constexpr std::string_view DistanceClose = "</DistanceMeters>";

[[noreturn]] void Fail_Value(std::string_view What, std::string_view Text, std::size_t Line) {
  throw CourseError(0, std::string(What) + " \"" + std::string(Text.substr(0, 40)) + "\" at line " +
                           std::to_string(Line + 1) + " of the converted course cannot be read");
}

double Time_At(std::size_t Line, std::string_view Text) {
  const std::optional<double> t = Read_SerialTime(Text);
  if (!t) Fail_Value("time", Text, Line);
  return *t;
}

double Distance_At(const LineList& Lines, std::size_t Line) {
  if (Line >= Lines.size()) return 0;
  const std::string_view text = Get_TagValue(Lines[Line], DistanceOpen, DistanceClose);
  const std::optional<double> d = Read_Number(text);
  if (!d) Fail_Value("distance", text, Line);
  return *d;
}

}  // namespace

void Correct_TrackPointTimes(LineList& ConvertedLines, const std::vector<std::size_t>* BlockStarts) {
  const std::size_t lineCount = ConvertedLines.size();
  if (lineCount < 11) return;
  const std::size_t lastTimeLine = lineCount - 1 - 10;
  std::vector<std::size_t> found;
  if (BlockStarts == nullptr) found = Find_TrackPointBlocks(ConvertedLines);
  const std::vector<std::size_t>& blocks = BlockStarts != nullptr ? *BlockStarts : found;

  double refTime = 0;
  double refDist = 0;
  // What the round before read of this round's block, so that it is not read twice: its
  // time (unless that round rewrote it) and its distance.
  bool timeKnown = false, distanceKnown = false;
  double knownTime = 0, knownDistance = 0;
  for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
    const std::size_t i = blocks[k] + TimeOffset;
    if (i > lastTimeLine) break;
    const std::string_view t = Get_TagValue(ConvertedLines[i], TimeOpen, TimeClose);
    if (!t.empty()) {
      refTime = timeKnown ? knownTime : Time_At(i, t);
      refDist = distanceKnown ? knownDistance : Distance_At(ConvertedLines, blocks[k] + DistanceOffset);
    }
    timeKnown = distanceKnown = false;
    const std::size_t nextLine = blocks[k + 1] + TimeOffset;
    if (nextLine >= lineCount) continue;
    std::string& line = ConvertedLines[nextLine];
    const std::string_view t2 = Get_TagValue(line, TimeOpen, TimeClose);
    if (!(refTime > 0) || t2.empty()) continue;
    const double next = Time_At(nextLine, t2);
    timeKnown = true;
    knownTime = next;
    const double gap = next - refTime;
    if (gap <= TimeGapLimitDays && next >= refTime) continue;
    if (!(next > 0)) continue;
    const double dist2 = Distance_At(ConvertedLines, blocks[k + 1] + DistanceOffset);
    distanceKnown = true;
    knownDistance = dist2;
    // A distance that goes back is taken as no step at all: the pass never makes a time
    // go backwards itself.
    const double newTime = refTime + std::max(0.0, dist2 - refDist) * PaceDaysPerMeter;
    char text[SerialTimeTextSize];
    if (!Write_SerialTime(newTime, text))
      throw CourseError(0, "the corrected time of the track point at line " +
                               std::to_string(nextLine + 1) +
                               " of the converted course falls outside the years 100-9999");
    // The time text is a view into the line itself: replace it in place.
    line.replace(static_cast<std::size_t>(t2.data() - line.data()), t2.size(), text,
                 SerialTimeTextSize);
    timeKnown = false;
  }
}

}  // namespace korvelin
