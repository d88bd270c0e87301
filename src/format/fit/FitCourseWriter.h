// The FIT writer of a converted course: a course file (type 6): file_id, course, lap, timer
// start, the records with the course points among them in distance order (as Garmin
// Connect writes them), timer stop. Each place of the track is one record (the Training Center layout's repeated
// copy of every source point is left out), course points carry their distance along the
// course. A file appears complete or not at all (course/SystemFile.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/ConvertedCourse.h"
#include "course/Services.h"

namespace korvelin {

// The most bytes of UTF-8 a course point's name keeps in FIT: Garmin's units show about
// this many, and a longer name is cut at a character's boundary.
inline constexpr std::size_t FitPointNameBytes = 15;
// The most bytes of the course's own name (units list courses in a wider line).
inline constexpr std::size_t FitCourseNameBytes = 31;

// Text cut to at most Bytes bytes of UTF-8, never inside a character, without the spaces
// that would then end it; a byte that starts no UTF-8 character becomes "?".
[[nodiscard]] std::string Cut_ToBytes(std::string_view Text, std::size_t Bytes);

// What a unit asks of a FIT course beyond the course itself.
struct FitCourseOptions {
  // Course point types only 0-16, the others as their nearest (Basic_FitType), for units
  // that draw the newer ones wrongly.
  bool BasicTypes = false;
};

// The names a FIT course gives its course points of these whole names (UTF-8, entities
// decoded): each made one line (Clean_Text), then Unit_Names for FitPointNameBytes bytes.
[[nodiscard]] std::vector<std::string> Fit_PointNames(const std::vector<std::string>& WholeNames);

struct FitCourseBytes {
  std::string Bytes;              // the whole file
  std::int32_t Records = 0;       // record messages: one a place, more where a step was split
  std::int32_t CoursePoints = 0;  // course_point messages
};

// The FIT course of Converted. Its file_id: manufacturer development (255), product 0,
// serial number the hash of every message after the file_id (fit::Serial_Of: records,
// names, course points, lap and events), time_created the first record's time; so two
// different courses differ in their file_id, and one course converted twice gives the same
// bytes. Its name is the course's <Name> as the course keeps it (entities decoded, before the
// Training Center output's cut), else FallbackName, cut to FitCourseNameBytes. Records: the blocks in order, a block at
// the same position and distance as the one before left out; times in whole seconds and distances in centimetres, each
// at least the one before; a step of 49.9 m or more by distance or on the ground (WGS84) split into equal parts, so
// that none reaches 50 m as a decoder reads it. Course points: every "<CoursePoint>" of the course's lines with its own
// time and position, the distance of the record at its time nearest to it (by position when it has no time; a point on
// the track within a metre of a step beside that record, its own distance along the step), each written after the last
// record at or before that distance (in the course's order at one distance) and numbered (message_index) in that order;
// its type by Fit_CoursePointType of its "<PointType>" as the course keeps it (fit/FitPointTypes.h; else generic;
// Basic_FitType with Options.BasicTypes), its name the one Unit_Names gives the course's whole names (entities decoded)
// for FitPointNameBytes bytes: whole when it fits, else shortened keeping its telling words, distinct. Drives the
// course progress bar by the blocks written, on the calling thread only (the records are made
// on the pool's threads, the bytes appended and hashed on two of the writer's own). Throws CourseError (line 0) for a
// course without blocks, a time outside FIT's range (1989-2125), or positions so far apart that splitting them would
// pass 20,000,000 records.
[[nodiscard]] FitCourseBytes Encode_FitCourse(const ConvertedCourse& Converted, std::string_view FallbackName,
                                              Services& Services, const FitCourseOptions& Options = {});

// Encode_FitCourse with the records made by chunks of Blocks blocks (at least 1; the writers
// use some thousands): the same bytes for every size, for tests of the chunks' seams.
[[nodiscard]] FitCourseBytes Encode_FitCourseByChunks(const ConvertedCourse& Converted, std::string_view FallbackName,
                                                      Services& Services, std::size_t Blocks,
                                                      const FitCourseOptions& Options = {});

// Writes Encode_FitCourse's file to Path, replacing an existing file atomically, and returns
// the number of records written; neither its records nor its bytes are held whole (a few MiB
// whatever the course's length), the first bytes written last at their offset. Throws CourseError naming the path and
// the system's reason on failure; no partial or temporary file is left behind.
std::int32_t Write_FitCourseFile(const ConvertedCourse& Converted, std::string_view FallbackName,
                                 const std::string& Path, Services& Services, const FitCourseOptions& Options = {});

}  // namespace korvelin
