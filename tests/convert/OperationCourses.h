// Made-up courses for the operations on a whole course (reverse, split, join): a line, a
// loop and an out-and-back, walked through corners on the ground, with course points at
// chosen distances; and the check that a course an operation gives is as sound as any
// converted course.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "convert/CourseOperations.h"
#include "convert/Distances.h"
#include "convert/Load.h"
#include "course/TagAccess.h"
#include "support/CourseBuilder.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"
#include "support/WrittenBytes.h"

namespace korvelin::test {

// A course point of a made-up course: its name and type at Metres along it.
struct MadeCue {
  std::string Name;
  double Metres = 0;
  std::string Type = "Generic";
};

// A corner of a made-up course: metres east and north of 47 N 8 E, and the altitude there.
struct Corner {
  double East = 0, North = 0, Altitude = 400;
};

// The course through Corners in straight lines, a point every 100 m or less (times at
// 18 km/h from 10:00, distances along it), with Cues at their places and times.
inline std::string Made_Course(const std::string& Name, const std::vector<Corner>& Corners,
                               const std::vector<MadeCue>& Cues = {}) {
  constexpr double MetresPerDegreeNorth = 111'200, MetresPerDegreeEast = 75'840;
  constexpr double Speed = 5;  // m/s
  struct Place {
    double East, North, Altitude, Along;
  };
  std::vector<Place> places{{Corners.front().East, Corners.front().North, Corners.front().Altitude, 0}};
  for (std::size_t c = 1; c < Corners.size(); ++c) {
    const Corner &a = Corners[c - 1], &b = Corners[c];
    const double length = std::hypot(b.East - a.East, b.North - a.North);
    const int parts = static_cast<int>(std::ceil(length / 100));
    for (int k = 1; k <= parts; ++k) {
      const double share = static_cast<double>(k) / parts;
      places.push_back({a.East + share * (b.East - a.East), a.North + share * (b.North - a.North),
                        a.Altitude + share * (b.Altitude - a.Altitude), places.back().Along + length / parts});
    }
  }
  const auto latitude = [&](const Place& P) { return Ride_Number(47 + P.North / MetresPerDegreeNorth); };
  const auto longitude = [&](const Place& P) { return Ride_Number(8 + P.East / MetresPerDegreeEast); };
  CourseBuilder course;
  course.Name(Name).Lap({Ride_Number(places.back().Along / Speed), Ride_Number(places.back().Along)});
  for (const Place& p : places)
    course.Point(
        {Ride_Time(p.Along / Speed), latitude(p), longitude(p), Ride_Number(p.Altitude), Ride_Number(p.Along)});
  for (const MadeCue& cue : Cues) {
    std::size_t k = 1;
    while (k + 1 < places.size() && places[k].Along < cue.Metres) ++k;
    const Place &a = places[k - 1], &b = places[k];
    const double share = std::clamp((cue.Metres - a.Along) / (b.Along - a.Along), 0.0, 1.0);
    const Place at{a.East + share * (b.East - a.East), a.North + share * (b.North - a.North), 0, cue.Metres};
    course.Course_Point({cue.Name, Ride_Time(cue.Metres / Speed), latitude(at), longitude(at), cue.Type});
  }
  return course.Text();
}

// Six km east, climbing 100 m, with course points at its start, at 2 km (a Left) and at
// its end.
inline std::string Line_Course(const std::string& Name = "Line") {
  return Made_Course(Name, {{0, 0, 400}, {6000, 0, 500}},
                     {{"Start", 0}, {"Turn", 2000, "Left"}, {"Bridge", 3500, "Right"}, {"End", 6000, "Summit"}});
}

// A square of 2 km sides back to its start, a Right at each corner.
inline std::string Loop_Course() {
  return Made_Course("Loop", {{0, 0, 400}, {2000, 0, 450}, {2000, 2000, 480}, {0, 2000, 430}, {0, 0, 400}},
                     {{"Corner 1", 2000, "Right"}, {"Corner 2", 4000, "Right"}, {"Corner 3", 6000, "Right"}});
}

// Three km up a road, turning about and back down it.
inline std::string OutAndBack_Course() {
  return Made_Course("Out and back", {{0, 0, 400}, {3000, 0, 520}, {0, 0, 400}},
                     {{"Water", 1000, "Water"}, {"Turn", 3000, "Generic"}, {"Water 2", 5000, "Water"}});
}

// The track points of a loaded course's converted blocks, each place once.
inline std::vector<TrackPointData> Places_Of(const LoadedCourse& Course) {
  std::vector<TrackPointData> places;
  for (const TrackPointData& block : Course.Converted.Blocks())
    if (places.empty() || block.LatitudeDegrees != places.back().LatitudeDegrees ||
        block.LongitudeDegrees != places.back().LongitudeDegrees)
      places.push_back(block);
  return places;
}

// The names of a loaded course's course points and their types, in order.
inline std::vector<std::pair<std::string, std::string>> Cues_Of(const LoadedCourse& Course) {
  std::vector<std::pair<std::string, std::string>> cues;
  for (const std::string& line : Course.Converted.Lines()) {
    if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>");
        !v.empty() && !cues.empty() && cues.back().first.empty())
      cues.back().first = std::string(v);
    if (Contains_NoCase(line, "<CoursePoint>")) cues.emplace_back();
    if (const std::string_view v = Get_TagValue(line, "<PointType>", "</PointType>"); !v.empty() && !cues.empty())
      cues.back().second = std::string(v);
  }
  return cues;
}

// A course an operation gave is sound: it loaded, no step of its converted track reaches
// 50 m by distance or on the ground, its distances start at 0 and its times never go back.
inline void Expect_SoundCourse(const LoadedCourse& Course, const std::string& Name) {
  SCOPED_TRACE(Name);
  ASSERT_TRUE(Course.Loaded()) << Course.Refusal->what();
  const BlockValues& blocks = Course.Converted.Blocks();
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0].DistanceMeters, 0);
  for (std::size_t k = 1; k < blocks.size(); ++k) {
    ASSERT_LT(blocks[k].DistanceMeters - blocks[k - 1].DistanceMeters, 50) << k;
    ASSERT_GE(blocks[k].DistanceMeters, blocks[k - 1].DistanceMeters) << k;
    ASSERT_LT(Ground_Meters(blocks[k - 1], blocks[k]), 50) << k;
    ASSERT_GE(blocks[k].Time, blocks[k - 1].Time) << k;
    ASSERT_GT(blocks[k].Time, 0) << k;
  }
}

// A course an operation gave, and what it is.
struct OperatedCourse {
  std::string Name;
  LoadedCourse Loaded;
};

// The made-up courses reversed, split and joined (with a gap), Folder holding the files a
// join reads; and, when Real names a course file, that course reversed, split every 20 km
// and its stages joined again.
inline std::vector<OperatedCourse> Operated_Courses(const std::filesystem::path& Folder,
                                                    const std::filesystem::path& Real = {}) {
  NullServices services;
  std::vector<OperatedCourse> courses;
  const auto add = [&](const std::string& Name, LoadedCourse Course, const CourseOperations& Operations) {
    std::vector<LoadedCourse> made = Apply_CourseOperations(std::move(Course), Operations, services, LoadOptions());
    for (std::size_t k = 0; k < made.size(); ++k) {
      std::string named = Name;
      if (made.size() > 1) named.append(1, ' ').append(std::to_string(k + 1));
      courses.push_back({std::move(named), std::move(made[k])});
    }
  };
  CourseOperations reverse;
  reverse.Reverse = true;
  CourseOperations split;
  split.SplitEveryMeters = 2000;
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"line", Line_Course()},
                                    {"loop", Loop_Course()},
                                    {"out and back", OutAndBack_Course()}}) {
    add(name + " reversed", Load_CourseBytes(bytes, name + ".tcx", services), reverse);
    add(name + " split", Load_CourseBytes(bytes, name + ".tcx", services), split);
  }
  const std::filesystem::path second = Folder / "second.tcx";
  Write_Bytes(second, Made_Course("Back", {{6000, 300, 500}, {6000, 4300, 450}}, {{"Far", 4000}}));
  CourseOperations join;
  join.JoinWith = {second.string()};
  add("line joined over a gap", Load_CourseBytes(Line_Course(), "line.tcx", services), join);
  if (Real.empty()) return courses;

  const std::string name = Real.filename().string();
  add(name + " reversed", Load_Course(Real.string(), services), reverse);
  CourseOperations stages;
  stages.SplitEveryMeters = 20'000;
  const std::size_t first = courses.size();
  add(name + " split", Load_Course(Real.string(), services), stages);
  CourseOperations again;
  for (std::size_t k = first; k < courses.size(); ++k) {
    const std::filesystem::path stage =
        Folder / std::string("stage").append(std::to_string(k - first + 1)).append(".crs");
    Write_Bytes(stage, Written_Bytes(courses[k].Loaded.Converted));
    if (k > first) again.JoinWith.push_back(stage.string());
  }
  add(name + " stages joined", Load_Course((Folder / "stage1.crs").string(), services), again);
  return courses;
}

}  // namespace korvelin::test
