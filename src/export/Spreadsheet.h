// The export's rules: which lines of a course become which cells of the sheet "Strecke".
// One row per track point with its index, seconds since the course's first time, distance,
// latitude and longitude; the course is walked as read, not as converted.
#pragma once

#include <string_view>

#include "course/CourseText.h"
#include "course/Services.h"
#include "export/SheetWriter.h"

namespace korvelin {

// The sheet's name and its header texts (UTF-8), columns 1 to 5.
inline constexpr std::string_view SheetName = "Strecke";
inline constexpr std::string_view HeaderTexts[5] = {"Index", "Time [sec.]", "Distance [m]",
                                                    "Latitude Degrees [\xC2\xB0]", "Longitude Degrees [\xC2\xB0]"};

// Seconds credited per day of serial time difference when the elapsed time is computed.
inline constexpr double SecondsPerSerialDay = 86399.99889;

// Whole seconds from T0 to T (serial times, days): (T - T0) x SecondsPerSerialDay, rounded
// to the nearest whole number with ties to even.
double Elapsed_Seconds(double T, double T0) noexcept;

// Writes the header row, then walks the lines of Course but its last (which is not examined)
// and applies to each line the first rule that fits, tags found ASCII case-insensitively:
//   "<Trackpoint>"          -> a track point begins;
//   "</Trackpoint>"         -> it ends and the next point takes the next row;
//   inside a point, a line holding both tags of Time, DistanceMeters, LatitudeDegrees or
//   LongitudeDegrees (in this order of precedence) -> Time sets column 1 to the row's
//   index (row - 1) and column 2 to Elapsed_Seconds(t, t0), t0 being the course's first
//   time; the others set column 3, 4 or 5 to the value.
// Rows start at 2. A point without a time line keeps its row but gets no index or time.
// Distance, latitude and longitude become number cells when they read as numbers
// (Read_Number), otherwise text cells holding the value as written (converted from Latin-1
// when it is not valid UTF-8); values are never formulas.
// A time that is not a valid course time cannot give elapsed seconds: the walk throws
// CourseError with that line's 1-based number, as reading the course does; the cells
// written until then stay in Sheet. Errors of Sheet (such as a row beyond the sheet's last)
// propagate. Asks Services for pending events once per examined line. An empty course (one
// empty line) gives the header row only.
void Export_ToSpreadsheet(const CourseText& Course, SheetWriter& Sheet, Services& Services);

}  // namespace korvelin
