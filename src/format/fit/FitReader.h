// FIT files read as a route: a course (file type 6) gives its records and its course points,
// an activity (type 4) and any other FIT file its records. Either byte order, developer
// fields, compressed timestamps and chained files (the first file with a positioned record
// is read) are understood; the check sums decide what is sound.
#pragma once

#include <string_view>

#include "format/RouteFile.h"

namespace korvelin {

// Reads Bytes, a whole FIT file (Identify_FileKind gave FileKind::Fit), into a RouteFile:
//   - Points: the records (global message 20) with a position, in order: latitude and
//     longitude in degrees, elevation (enhanced_altitude, else altitude) in metres, time
//     (its timestamp or compressed timestamp header) as serial time, distance in metres.
//     Records without a position are left out, noted.
//   - Waypoints: the course points (32) in the order of the file, with their position (or
//     Positioned false), distance, name as written (UTF-8, as Clean_Text will clean it) and
//     Type the Training Center point type name of their FIT type (0-15 by name; the forks
//     and slight or sharp turns as Left, Right or Straight; others Generic).
//   - Name: the course message's name; Time: file_id's time_created; Format "FIT", Version
//     "course", "activity" or "file of type N"; Source Track when a point is given.
// Of chained files the first with a positioned record is read; one after it that is
// damaged or cut short is left out, noted. A file that ends before the size its header gives
// (cut short, or without its check sum) is read only when Salvage is true, up to its last
// whole message, noted; otherwise the RouteFile holds nothing but CutShort: where the bytes
// end and the size the header gives ("cut short at byte N: ..."). Throws CourseError (line
// 0) with "damaged at byte N" and what is wrong there when the file to read (or, when none
// has a positioned record, the first damaged one) fails its check sum or cannot be walked,
// and HeaderAloneText when the bytes hold a header and no message at all. Never reads
// outside Bytes; a file without a positioned record gives a RouteFile without Points.
// The refusal of a FIT file whose header no message follows (not even the file_id).
inline constexpr std::string_view HeaderAloneText = "is a FIT header with no records: not a course to convert";

[[nodiscard]] RouteFile Read_FitFile(std::string_view Bytes, bool Salvage = false);

}  // namespace korvelin
