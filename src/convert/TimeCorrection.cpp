#include "convert/TimeCorrection.h"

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

void Correct_TrackPointTimes(LineList& ConvertedLines) {
  const std::size_t lineCount = ConvertedLines.size();
  if (lineCount < 11) return;
  const std::size_t lastTimeLine = lineCount - 1 - 10;
  const std::vector<std::size_t> blocks = Find_TrackPointBlocks(ConvertedLines);

  double refTime = 0;
  double refDist = 0;
  for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
    const std::size_t i = blocks[k] + TimeOffset;
    if (i > lastTimeLine) break;
    const std::string_view t = Get_TagValue(ConvertedLines[i], TimeOpen, TimeClose);
    if (!t.empty()) {
      refTime = Time_At(i, t);
      refDist = Distance_At(ConvertedLines, blocks[k] + DistanceOffset);
    }
    const std::size_t nextLine = blocks[k + 1] + TimeOffset;
    if (nextLine >= lineCount) continue;
    const std::string_view t2 = Get_TagValue(ConvertedLines[nextLine], TimeOpen, TimeClose);
    if (!(refTime > 0) || t2.empty()) continue;
    const double next = Time_At(nextLine, t2);
    const double gap = next - refTime;
    if (gap <= TimeGapLimitDays && next >= refTime) continue;
    if (!(next > 0)) continue;
    const double dist2 = Distance_At(ConvertedLines, blocks[k + 1] + DistanceOffset);
    const double newTime = refTime + (dist2 - refDist) * PaceDaysPerMeter;
    const std::optional<std::string> text = Write_SerialTime(newTime);
    if (!text)
      throw CourseError(0, "the corrected time of the track point at line " +
                               std::to_string(nextLine + 1) +
                               " of the converted course falls outside the years 100-9999");
    ConvertedLines[nextLine] = Set_TagValue(ConvertedLines[nextLine], *text, TimeOpen, TimeClose);
  }
}

}  // namespace korvelin
