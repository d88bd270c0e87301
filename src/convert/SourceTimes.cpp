/*
 * Screens a course's own times and returns an amended copy of its table when some cannot be kept.
 * Times_TakenAsNone first collects the blocks whose time is too early, then feeds the remaining
 * timed ones in table order to StuckTimesFinder. A rejected time becomes 0, the mark for a point
 * without one. The message builders word the reason, which Times_MadeNote places after the start
 * time and speed.
 */
#include "convert/SourceTimes.h"

#include <cmath>
#include <cstdio>

#include "course/Values.h"

namespace korvelin {

void StuckTimesFinder::Add(std::size_t Index, double Time, double Metres) noexcept {
  // The times are compared exactly, and metres count from the run's first point: one time at 0, 60
  // and 120 m is found at the third point, with Metres 120.
  if (!any_ || Time != runTime_) {
    if (!any_) first_ = Index;
    any_ = true;
    runFirst_ = Index;
    runTime_ = Time;
    runMetres_ = Metres;
  }
  last_ = Index;
  // Once a run is found, a later one never replaces it.
  if (!found_ && Metres - runMetres_ >= StuckTimeMeters) found_ = StuckTimes{runFirst_, Index, Metres - runMetres_};
  // The run found goes on while its time does.
  if (found_ && found_->First == runFirst_ && Time == runTime_) {
    found_->Last = Index;
    found_->Metres = Metres - runMetres_;
  }
}

bool StuckTimesFinder::Spans_All() const noexcept { return found_ && found_->First == first_ && found_->Last == last_; }

Message Stuck_TimesReason(const StuckTimes& Stuck, bool All, std::string_view What, Message FirstPlace,
                          Message LastPlace) {
  const bool route = What == "route";
  if (All)
    return Message(route ? MessageId::NoteAllRoutesPointsHaveSameTime : MessageId::NoteAllTracksPointsHaveSameTime, {});
  return Message(route ? MessageId::NoteRoutesTimesStandStillOverM : MessageId::NoteTracksTimesStandStillOverM,
                 {Figure(Write_Number(std::round(Stuck.Metres))), std::move(FirstPlace), std::move(LastPlace)});
}

Message Place_AtLine(long long Line) { return Message(MessageId::NoteAtLine, {Figure(Line)}); }
Message Place_AtPoint(long long Point) { return Message(MessageId::NoteAtPoint, {Figure(Point)}); }

Note Times_MadeNote(double StartSerial, double SpeedKmh, Message Why) {
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f km/h", SpeedKmh);
  return Note(Message(MessageId::NoteTimesMadeFrom,
                      {Write_SerialTime(StartSerial).value_or(std::string()), Figure(speed), std::move(Why)}));
}

std::optional<TrackPointTable> Times_TakenAsNone(const PreparedCourse& Course, double Pace, std::vector<Note>& Notes) {
  const TrackPointTable& table = Course.Table;
  const auto line_Of = [&](std::size_t Block) {
    return Course.File_Line(static_cast<long long>(table[Block].TimeLine) + 1);
  };
  // Times before 1900 first: they read as negative days, or as the first two of the count.
  std::vector<std::size_t> early;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const TrackPointData& point = table[k].Point;
    // The negated comparison also catches a NaN time; 0 is passed over because it already means no
    // time.
    if (Has_Position(point) && point.Time != 0 && !(point.Time >= Year1900Serial)) early.push_back(k);
  }
  // Among the blocks with a position and a time that stands: a run of one time over 100 m.
  StuckTimesFinder stuck;
  std::size_t firstTimed = table.size();
  // The early indexes rise, so one cursor beside k is enough to skip them.
  for (std::size_t k = 0, e = 0; k < table.size(); ++k) {
    if (e < early.size() && early[e] == k) {
      ++e;
      continue;
    }
    const TrackPointData& point = table[k].Point;
    if (!Has_Position(point) || !(point.Time > 0)) continue;
    if (firstTimed == table.size()) firstTimed = k;
    stuck.Add(k, point.Time, point.DistanceMeters);
  }
  if (early.empty() && !stuck.Found()) return std::nullopt;

  TrackPointTable mended = table;
  if (!early.empty()) {
    for (const std::size_t k : early) mended[k].Point.Time = 0;
    Notes.push_back(Counted(static_cast<long long>(early.size()), MessageId::NoteOneTimeBefore1900TakenAsNone,
                            MessageId::NoteManyTimesBefore1900TakenAsNone, {Figure(line_Of(early.front()))}));
  }
  // A found run means that at least one point was added, so firstTimed is a valid index here. Good
  // times after the stretch are cleared as well.
  if (const std::optional<StuckTimes>& found = stuck.Found()) {
    // Every time but the first is none: the time pass makes them from it at the pace.
    for (std::size_t k = firstTimed + 1; k < mended.size(); ++k) mended[k].Point.Time = 0;
    Message why = Stuck_TimesReason(*found, stuck.Spans_All(), "track", Place_AtLine(line_Of(found->First)),
                                    Place_AtLine(line_Of(found->Last)));
    // Pace times 86400 is seconds per metre, and 3.6 over that is km/h: 3.6e-6 gives 0.31104 s/m,
    // written as 11.6 km/h.
    Notes.push_back(Times_MadeNote(table[firstTimed].Point.Time, 3.6 / (Pace * 86400), std::move(why)));
  }
  return mended;
}

}  // namespace korvelin
