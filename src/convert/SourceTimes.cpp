#include "convert/SourceTimes.h"

#include <cmath>
#include <cstdio>

#include "course/Values.h"

namespace korvelin {

std::optional<StuckTimes> Find_StuckTimes(std::span<const double> Times, std::span<const double> Metres) noexcept {
  for (std::size_t first = 0; first < Times.size();) {
    std::size_t last = first;
    while (last + 1 < Times.size() && Times[last + 1] == Times[first]) ++last;
    const double metres = Metres[last] - Metres[first];
    if (metres >= StuckTimeMeters) return StuckTimes{first, last, metres};
    first = last + 1;
  }
  return std::nullopt;
}

std::string Stuck_TimesReason(const StuckTimes& Stuck, std::size_t Count, std::string_view What,
                              std::string_view FirstPlace, std::string_view LastPlace) {
  const std::string what(What);
  if (Stuck.First == 0 && Stuck.Last + 1 == Count) return "all the " + what + "'s points have the same time";
  return "the " + what + "'s times stand still over " + Write_Number(std::round(Stuck.Metres)) + " m from " +
         std::string(FirstPlace) + " to " + std::string(LastPlace);
}

std::string Times_MadeNote(double StartSerial, double SpeedKmh, std::string_view Why) {
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f km/h", SpeedKmh);
  return "Times made from " + Write_SerialTime(StartSerial).value_or(std::string()) + " at " + speed + ": " +
         std::string(Why);
}

std::optional<TrackPointTable> Times_TakenAsNone(const PreparedCourse& Course, double Pace,
                                                 std::vector<std::string>& Notes) {
  const TrackPointTable& table = Course.Table;
  const auto line_Of = [&](std::size_t Block) {
    return std::to_string(Course.File_Line(static_cast<long long>(table[Block].TimeLine) + 1));
  };
  // Times before 1900 first: they read as negative days, or as the first two of the count.
  std::vector<std::size_t> early;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const TrackPointData& point = table[k].Point;
    if (Has_Position(point) && point.Time != 0 && !(point.Time >= Year1900Serial)) early.push_back(k);
  }
  // The blocks with a position and a time that stands, with their distances along the track.
  std::vector<std::size_t> timed;
  std::vector<double> times, metres;
  for (std::size_t k = 0, e = 0; k < table.size(); ++k) {
    if (e < early.size() && early[e] == k) {
      ++e;
      continue;
    }
    const TrackPointData& point = table[k].Point;
    if (!Has_Position(point) || !(point.Time > 0)) continue;
    timed.push_back(k);
    times.push_back(point.Time);
    metres.push_back(point.DistanceMeters);
  }
  const std::optional<StuckTimes> stuck = Find_StuckTimes(times, metres);
  if (early.empty() && !stuck) return std::nullopt;

  TrackPointTable mended = table;
  if (!early.empty()) {
    for (const std::size_t k : early) mended[k].Point.Time = 0;
    const std::string first = line_Of(early.front());
    Notes.push_back(early.size() == 1 ? "Time before 1900 taken as none for 1 track point (line " + first + ")"
                                      : "Times before 1900 taken as none for " + std::to_string(early.size()) +
                                            " track points (the first at line " + first + ")");
  }
  if (stuck) {
    for (std::size_t t = 1; t < timed.size(); ++t) mended[timed[t]].Point.Time = 0;
    const std::string why = Stuck_TimesReason(*stuck, timed.size(), "track", "line " + line_Of(timed[stuck->First]),
                                              "line " + line_Of(timed[stuck->Last]));
    Notes.push_back(Times_MadeNote(times.front(), 3.6 / (Pace * 86400), why));
  }
  return mended;
}

}  // namespace korvelin
