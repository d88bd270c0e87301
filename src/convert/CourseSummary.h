// What a cyclist wants to know about a loaded course beside its climb totals: distance,
// duration, track points and course points, for the course as read and as converted, and
// what the conversion did to its duration. The window, korvelin-convert's summary lines and
// its JSON and CSV reports all show these figures, so they are made and worded here once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/CourseFigures.h"
#include "convert/Load.h"

namespace korvelin {

struct CourseSummary {
  CourseFigures Source;
  CourseFigures Converted;
  // The preparation's notes, as the load gave them.
  std::vector<Note> Notes;
  // One line when the conversion changed the duration by more than a minute, else empty:
  // "duration 2:41 → 3:05: times re-set at 11.6 km/h where a step took longer than 8.64 s
  // or went backwards" (the speed of the load's time pace).
  std::string DurationChange;
  // The course's climbs, for a load that looked for them (LoadOptions::Climbs).
  std::optional<std::vector<Climb>> Climbs;
};

// The summary of a loaded course (Course.Loaded() must hold; a refused course gives zeros).
// The figures of the course as read are those the load found (LoadedCourse::SourceFigures);
// the converted course's lines are walked once to count its course points.
[[nodiscard]] CourseSummary Summarize_Course(const LoadedCourse& Course);

// Seconds as "h:mm:ss" (rounded to the second; negative durations as 0:00:00).
[[nodiscard]] std::string Duration_Text(double Seconds);
// Metres as kilometres with two decimals, "42.20 km".
[[nodiscard]] std::string Distance_Text(double Meters);

// The summary as lines for a person, each "what: source → converted" (a figure that did not
// change stands once), then the duration change line if any; the notes are not included.
// With Climbs: a line counting them by category, "climbs: 3 (1 Hors Category, 2 4th
// Category)" (those below the 4th category counted as "uncategorised"), and one line each,
// "climb at 26.50 km: Hors Category, 12.30 km at 6.1 %, 754 m up from 512 m, steepest 9.8 %"
// (the top's distance, the length, the average grade, the gain and the start's height, the
// steepest 100 m).
[[nodiscard]] std::vector<std::string> Summary_Lines(const CourseSummary& Summary);

// Text with each byte that is not part of well-formed UTF-8 (a name in another encoding)
// replaced by U+FFFD, so that it can go into a UTF-8 file; well-formed text is kept as it is.
[[nodiscard]] std::string Utf8_Text(const std::string& Text);
// Text as a JSON string literal, quotes included (UTF-8 kept, controls escaped, other bytes
// as Utf8_Text gives them).
[[nodiscard]] std::string Json_String(const std::string& Text);
// The summary as one JSON object: {"source":{...},"converted":{...},"notes":[...],
// "duration_change":"..."|null}; distances in metres, durations in seconds (null without).
// With Climbs also "climbs":[{"category":"Hors Category"|...|null,"start_m":..,
// "start_altitude_m":..,"top_m":..,"top_altitude_m":..,"length_m":..,"gain_m":..,
// "average_grade":..,"steepest_grade":..},...] (grades in per cent, one decimal; distances
// and heights to the decimetre) after "duration_change".
[[nodiscard]] std::string Summary_Json(const CourseSummary& Summary);

}  // namespace korvelin
