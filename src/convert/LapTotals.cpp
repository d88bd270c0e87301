/*
 * Looks through the source lines around the blocks for a single lap and its two total lines, then
 * compares those with the first and last block. Only line numbers are kept from the search; the
 * lines are fetched again when they are compared. Each total is mended on its own, and the note is
 * put together from those that were replaced.
 */
#include "convert/LapTotals.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "convert/CourseSummary.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr double SecondsPerDay = 86400;

// The closing bracket or the blank after the name keeps longer element names that begin the same
// from counting as laps.
bool Opens_Lap(std::string_view Line) noexcept {
  return Contains_NoCase(Line, "<Lap>") || Contains_NoCase(Line, "<Lap ");
}

// Metres with one decimal: a lap's distance is replaced from 1 m off.
std::string Metres_Text(double Metres) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f m", Metres);
  return text;
}

// What the lap line Index states, as the note says it: its value, or "unreadable".
std::string Was_Text(const std::optional<double>& Stated, std::string (*Form)(double)) {
  return Stated ? Form(*Stated) : std::string("unreadable");
}

}  // namespace

std::string Mend_LapTotals(ConvertedCourse& Converted) {
  const std::size_t blocks = Converted.Block_Count();
  // Without blocks there is no first or last one to read below.
  if (blocks == 0) return {};
  // The source lines kept between the blocks, in order.
  std::vector<std::size_t> lines;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces())
    if (!piece.Blocks)
      for (std::size_t i = piece.First; i < piece.First + piece.Count; ++i) lines.push_back(i);

  std::size_t laps = 0, timeLine = 0, distanceLine = 0;
  bool haveTime = false, haveDistance = false, inLap = false, inTrack = false;
  for (const std::size_t i : lines) {
    const std::string_view line = Converted.Source_Line(i);
    if (Opens_Lap(line)) {
      ++laps;
      // Only the first lap is searched, but counting goes on, so that a second one is seen and the
      // course left alone.
      inLap = laps == 1;
    }
    if (!inLap) continue;
    if (Contains_NoCase(line, "<Track>")) inTrack = true;
    if (Contains_NoCase(line, "</Track>")) inTrack = false;
    // Both tags must stand on this line, because the value is later replaced within one line.
    if (!haveTime && Contains_NoCase(line, "<TotalTimeSeconds>") && Contains_NoCase(line, "</TotalTimeSeconds>")) {
      timeLine = i;
      haveTime = true;
    }
    if (!inTrack && !haveDistance && Contains_NoCase(line, "<DistanceMeters>") &&
        Contains_NoCase(line, "</DistanceMeters>")) {
      distanceLine = i;
      haveDistance = true;
    }
    // Tested last, so that totals on the same line as the closing tag are still found.
    if (Contains_NoCase(line, "</Lap>")) inLap = false;
  }
  if (laps != 1) return {};

  const TrackPointData& first = Converted.Block(0);
  const TrackPointData& last = Converted.Block(blocks - 1);
  std::string changed;
  // The span needs a time above 0 at both ends; otherwise the stated time stays.
  if (haveTime && first.Time > 0 && last.Time > 0) {
    // Times are in days: a span of 0.0001 is 8.64 s, plus 0.5 is 9.14, so 9 s.
    const double seconds = std::floor((last.Time - first.Time) * SecondsPerDay + 0.5);
    const std::string_view line = Converted.Source_Line(timeLine);
    const std::optional<double> stated = Read_Number(Get_TagValue(line, "<TotalTimeSeconds>", "</TotalTimeSeconds>"));
    // Written as "not below 1" so that a NaN difference also counts as disagreeing.
    if (!stated || !(std::abs(*stated - seconds) < 1)) {
      std::string text = Set_TagValue(line, Write_Number(seconds), "<TotalTimeSeconds>", "</TotalTimeSeconds>");
      // An empty text means no replacement: line and note both stay as they are.
      if (!text.empty()) {
        Converted.Replace_SourceLine(timeLine, std::move(text));
        changed += "time " + Duration_Text(seconds) + " (was " + Was_Text(stated, Duration_Text) + ")";
      }
    }
  }
  if (haveDistance) {
    const double metres = last.DistanceMeters;
    const std::string_view line = Converted.Source_Line(distanceLine);
    const std::optional<double> stated = Read_Number(Get_TagValue(line, "<DistanceMeters>", "</DistanceMeters>"));
    if (!stated || !(std::abs(*stated - metres) < 1)) {
      std::string text = Set_TagValue(line, Write_Number(metres), "<DistanceMeters>", "</DistanceMeters>");
      if (!text.empty()) {
        Converted.Replace_SourceLine(distanceLine, std::move(text));
        // The comma is needed only when the time was changed too.
        changed += std::string(changed.empty() ? "" : ", ") + "distance " + Metres_Text(metres) + " (was " +
                   Was_Text(stated, Metres_Text) + ")";
      }
    }
  }
  if (changed.empty()) return {};
  return "Lap totals set to the converted track: " + changed;
}

}  // namespace korvelin
