// Large courses for benchmarks, in the layout a course planner writes: one element per line,
// CR LF, nine-line track point blocks, with a lap header and an author block.
#pragma once

#include <cstdint>
#include <string>

namespace korvelin::bench {

// Writes a course of Points track points, consecutive points 10-200 m apart (uniformly
// drawn from Seed), one second per 5 m, with a rolling altitude profile, to Path.
// Returns false when the file cannot be written.
bool Write_LargeCourse(const std::string& Path, std::int64_t Points, std::uint32_t Seed);

}  // namespace korvelin::bench
