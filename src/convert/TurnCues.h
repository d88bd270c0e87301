// Turn cues made from the track's shape, for a course whose planner gave none: a course
// point at each place where the converted track's heading changes sharply at one place (a
// junction), none where it bends gradually over tens of metres (curves, hairpins).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "course/ConvertedCourse.h"

namespace korvelin {

// A turn's side and sharpness, by the heading's change there.
enum class TurnKind : std::uint8_t { SlightLeft, Left, SharpLeft, SlightRight, Right, SharpRight, UTurn };

struct TurnCue {
  double DistanceMeters = 0;  // along the track (the blocks' distances), where the turn is
  double TurnDegrees = 0;     // the heading's change there, left positive, -180..180
  TurnKind Kind = TurnKind::Left;
};

// How a kind of turn is written in a course point: its whole name and its FIT type, whose
// name (Fit_PointTypeName) is the point's "<PointType>"; the Training Center output gives
// both its own forms (convert/TrainingCenterForms: Left, Right, Generic for a u-turn, names
// of 10 characters).
struct TurnWords {
  std::string_view Name;  // in the rider's words: "Left", "Sharp right", "U-turn"
  std::uint8_t FitType;   // fit_type::Left, fit_type::SharpRight, fit_type::UTurn, ...
};
[[nodiscard]] TurnWords Words_Of(TurnKind Kind) noexcept;

// The kind of a turn of Degrees (left positive, -180..180): slight under 55 degrees, sharp
// from 125, a u-turn from 160 either way. What is a turn at all the caller decides (a change
// under 35 degrees, which Find_Turns never gives, counts as slight).
[[nodiscard]] TurnKind Kind_Of(double Degrees) noexcept;

// The turns of a track, in order along it. Blocks are a converted course's blocks: positions
// in degrees, distances in metres rising along the track (points at the same place, as the
// converted course doubles them, count once; a step shorter than a metre is merged into the
// next). A turn is where the heading changes by 35 degrees or more within 8 m either side of
// one place, and that change is at least 0.6 of the change within 30 m either side: a
// junction on straight roads gives all of its change at one place, a bend of a 10 m radius
// or more (a hairpin) spreads it over more than 30 m. Its place is the turning's centre, its
// angle that between the chords of the track 20 m either side, which must be 35 degrees or
// more the same way (a u-turn's 160 or more either way): points that wander back and forth
// where a rider stood give none. Fewer than three places give none.
[[nodiscard]] std::vector<TurnCue> Find_Turns(const BlockValues& Blocks);

// Whether the course's kept lines hold a course point of a turn: a PointType that names FIT's
// left, right or straight, or one of its forks or turns (format/fit/FitPointTypes.h).
[[nodiscard]] bool Has_OwnTurnCues(const ConvertedCourse& Converted);

// What Add_TurnCues did.
struct TurnCueOutcome {
  std::int32_t Made = 0;      // course points added
  bool OwnCues = false;       // the course has turn cues of its own and keeps exactly those
  bool NotOneCourse = false;  // the lines hold no course, or more than one: nothing is made
};

// Adds to a converted course (run after its times and course points are set) a course point
// for each of Turns (Find_Turns of its blocks), unless it has turn cues of its own or its
// lines hold other than one "</Course>". Each stands LeadMetres (0 or more) before its turn
// along the track, never before the start, with the position, altitude and time of the
// converted track at that distance (interpolated between the two blocks around it), its
// whole name (by Words_Of, or Names[kind] where Names holds one for each TurnKind) and its
// FIT type's name by Words_Of (run Use_TrainingCenterForms after it), after the course's own
// course points.
TurnCueOutcome Add_TurnCues(ConvertedCourse& Converted, const std::vector<TurnCue>& Turns, double LeadMetres,
                            const std::vector<std::string>& Names = {});

}  // namespace korvelin
