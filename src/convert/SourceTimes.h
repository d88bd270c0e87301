// What a course's own times are worth before it is converted: a time before 1900 is none, and
// times that stand still while the track moves on 100 m or more (one time on every point, as
// a planner that stamps its export time writes them) are no times of a ride, so the course's
// times are made at the pace instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Prepare.h"
#include "course/Message.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// Points with one time over this many metres: no ride covers 100 m within the second a
// time resolves.
inline constexpr double StuckTimeMeters = 100;

// The serial time of 1900-01-01T00:00:00: a time before it is no time of a ride.
inline constexpr double Year1900Serial = 2;

// A run of points with one time, from point First to point Last (as their indexes were
// given), over Metres along the track.
struct StuckTimes {
  std::size_t First = 0;
  std::size_t Last = 0;
  double Metres = 0;
};

// Follows a track's timed points in order and finds the first run of equal times over
// StuckTimeMeters or more. Holds nothing but the run it is in.
class StuckTimesFinder {
 public:
  // The next point: its index (any numbering that rises along the track), its serial time and
  // its distance along the track in metres.
  void Add(std::size_t Index, double Time, double Metres) noexcept;
  // The first such run found; nothing while there is none.
  [[nodiscard]] const std::optional<StuckTimes>& Found() const noexcept { return found_; }
  // Whether the run found spans every point given so far (from the first to the last).
  [[nodiscard]] bool Spans_All() const noexcept;

 private:
  std::optional<StuckTimes> found_;
  bool any_ = false;
  std::size_t first_ = 0, last_ = 0, runFirst_ = 0;
  double runTime_ = 0, runMetres_ = 0;
};

// Why the times are made, as the part of a note: "all the track's points have the same
// time" when All, else "the track's times stand still over 120 m from line 17 to line 26"
// (What is "track" or "route"; FirstPlace and LastPlace say where: Place_AtLine,
// Place_AtPoint).
[[nodiscard]] Message Stuck_TimesReason(const StuckTimes& Stuck, bool All, std::string_view What, Message FirstPlace,
                                        Message LastPlace);

// "line 17" (Line 1-based) and "point 3" (Point 1-based), a place in a note.
[[nodiscard]] Message Place_AtLine(long long Line);
[[nodiscard]] Message Place_AtPoint(long long Point);

// "Times made from 2024-05-01T08:00:00Z at 11.6 km/h: <Why>", the note of made times.
[[nodiscard]] Note Times_MadeNote(double StartSerial, double SpeedKmh, Message Why);

// The course's table with the times it cannot keep taken as none (serial 0), so that the time
// pass gives those points the time of Pace (days per metre) instead; nothing when every time
// stands. Among the blocks with a position: a time before 1900 is none (noted with the line of
// the first); when the times then stand still over StuckTimeMeters or more (all equal, or a
// stretch), every time but the first is none, and the course's times are made from its first
// time at the pace (noted as for a route). Notes receives a line for each.
[[nodiscard]] std::optional<TrackPointTable> Times_TakenAsNone(const PreparedCourse& Course, double Pace,
                                                               std::vector<Note>& Notes);

}  // namespace korvelin
