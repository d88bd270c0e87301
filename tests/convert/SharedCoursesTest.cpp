// Every real course file written by other programs: it either converts, with the counts and
// climb totals pinned below, or fails with a message that names the line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "ConvertSupport.h"
#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/Values.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct SharedCourse {
  const char* File;
  // Files that load: the track points as read (after any laying out), the converted track
  // points and the climb totals.
  std::int32_t SourcePoints;
  std::int32_t ConvertedPoints;
  std::int32_t Increase;
  std::int32_t Decrease;
  // Files that are refused: a fragment of the reason (empty for a file that loads).
  const char* Refusal;
};

const SharedCourse Courses[] = {
    // file                                       source conv  up   down  refusal
    // Laid out one element per line first.
    {"activity-edge705-minified-no-position.tcx", 1439, 121, 5, 7, ""},
    {"activity-edge705-minified.tcx", 354, 708, 203, 32, ""},
    {"activity-fitnesssyncer-8-lines.tcx", 3916, 7831, 72, 69, ""},
    // Its distances run on while its position stays put: computed anew from the positions,
    // it has no length.
    {"activity-fitbit-bom-offsets.tcx", 0, 0, 0, 0, "has no length: not a course to convert"},
    {"activity-forerunner110-crlf.tcx", 943, 1855, 210, 163, ""},
    {"activity-forerunner410.tcx", 384, 765, 92, 101, ""},
    {"activity-treadmill-no-position.tcx", 215, 0, 0, 0, "has no track point with a position: not a course to convert"},
    // Its distances lag 38 km behind its positions: computed anew.
    {"alltrails-brighton-beach.tcx", 2402, 5479, 543, 550, ""},
    {"course-blumberg.tcx", 801, 2045, 99, 100, ""},
    {"course-from-activity-2022-08-21.tcx", 43, 85, 0, 1, ""},
    // No distances: computed from the positions.
    {"course-no-distance-13-line-blocks.tcx", 1202, 2998, 535, 576, ""},
    {"course-no-distance-stonehenge.tcx", 78, 155, 18, 38, ""},
    {"course-with-coursepoints-crlf.tcx", 18, 35, 2, 5, ""},
    // 1202 of the 1205 points have a position.
    {"gtc-course-thursride.tcx", 1205, 3000, 536, 577, ""},
    // Another program's plain-text course.
    {"not-tcx-computrainer.crs", 0, 0, 0, 0, "is not Training Center XML: not a course to convert"},
    {"strava-route-lower-manhattan.tcx", 367, 873, 15, 14, ""},
};

// The lines outside track point blocks ("<Trackpoint>" to "</Trackpoint>"), in order.
LineList Outside_Blocks(const LineList& Lines) {
  LineList outside;
  bool inside = false;
  for (const std::string& line : Lines) {
    if (!inside && Contains_NoCase(line, "<Trackpoint>")) inside = true;
    if (!inside) outside.push_back(line);
    if (inside && Contains_NoCase(line, "</Trackpoint>")) inside = false;
  }
  return outside;
}

// Lines without the tracks that hold nothing but blank lines. The converter leaves out a
// track none of whose points has a position (a track needs a track point); on lines outside
// the blocks, that track and one the converter kept look alike, so both go.
LineList Without_EmptyTracks(const LineList& Lines) {
  LineList out;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (Contains_NoCase(Lines[i], "<Track>")) {
      std::size_t k = i + 1;
      while (k < Lines.size() && Lines[k].find_first_not_of(" \t") == std::string::npos) ++k;
      if (k < Lines.size() && Contains_NoCase(Lines[k], "</Track>")) {
        i = k;
        continue;
      }
    }
    out.push_back(Lines[i]);
  }
  return out;
}

TEST(SharedCourses, TheTableCoversEveryFile) {
  KORVELIN_NEEDS_SHARED_COURSES();
  std::set<std::string> listed;
  for (const SharedCourse& c : Courses) listed.insert(c.File);
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(KORVELIN_SHARED_COURSES))
    if (entry.path().extension() != ".md") present.insert(entry.path().filename().string());
  EXPECT_EQ(listed, present);
}

TEST(SharedCourses, ConvertOrAreRefusedAsPinned) {
  KORVELIN_NEEDS_SHARED_COURSES();
  for (const SharedCourse& c : Courses) {
    SCOPED_TRACE(c.File);
    test::TempFolder folder;
    const fs::path course = folder.path() / c.File;
    fs::copy_file(test::Shared_Course(c.File), course);

    NullServices services;
    const LoadedCourse loaded = Load_Course(course.string(), services);
    if (*c.Refusal != '\0') {
      ASSERT_FALSE(loaded.Loaded());
      EXPECT_THAT(loaded.Refusal->what(), HasSubstr(c.Refusal));
      continue;
    }
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_EQ(loaded.TrackPointCount, c.SourcePoints);
    EXPECT_EQ(Count_TrackPoints(*loaded.Course), c.SourcePoints);
    EXPECT_EQ(loaded.Totals.TotalIncrease, c.Increase);
    EXPECT_EQ(loaded.Totals.TotalDecrease, c.Decrease);
    const ConversionResult result = Write_ConvertedCourse(loaded, services);
    EXPECT_EQ(result.TrackPointCount, c.ConvertedPoints);
    EXPECT_EQ(loaded.Converted.Block_Count(), static_cast<std::size_t>(c.ConvertedPoints));

    // Well-formed XML (the one file that is not XML is checked by its lines only).
    const std::string bytes = test::Read_Bytes(result.OutputPath);
    if (fs::path(c.File).extension() == ".tcx") {
      pugi::xml_document document;
      const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
      EXPECT_TRUE(parsed) << parsed.description() << " at byte " << parsed.offset;
      EXPECT_EQ(document.select_nodes("//*[local-name()='Trackpoint']").size(),
                static_cast<std::size_t>(c.ConvertedPoints));
    }

    // Every line outside the track point blocks is kept, in order; only a course point's
    // time follows the re-timed track: it is the time of one of the converted track points.
    EXPECT_EQ(bytes, test::Crlf_Text(loaded.Converted.Lines()));
    const LineList written = test::Lines_Of(bytes);
    const LineList outsideWritten = Without_EmptyTracks(Outside_Blocks(written));
    const LineList outsideSource = Without_EmptyTracks(Outside_Blocks(loaded.Course->Lines()));
    const std::vector<std::string> trackTimes = test::Times(written);
    const std::set<std::string> trackTimeSet(trackTimes.begin(), trackTimes.end());
    ASSERT_EQ(outsideWritten.size(), outsideSource.size());
    // A course of one lap: the lap's time and distance are those of the converted track.
    const auto laps = std::count_if(outsideSource.begin(), outsideSource.end(), [](const std::string& Line) {
      return Contains_NoCase(Line, "<Lap>") || Contains_NoCase(Line, "<Lap ");
    });
    const std::vector<std::string> trackDistances = test::Distances(written);
    ASSERT_FALSE(trackTimes.empty());
    const double span =
        std::floor((*Read_SerialTime(trackTimes.back()) - *Read_SerialTime(trackTimes.front())) * 86400 + 0.5);
    const double length = *Read_Number(trackDistances.back());
    bool inCoursePoint = false, inLap = false, inTrack = false, lapTime = false, lapDistance = false;
    for (std::size_t k = 0; k < outsideSource.size(); ++k) {
      const std::string& line = outsideSource[k];
      if (Contains_NoCase(line, "<CoursePoint>")) inCoursePoint = true;
      if (Contains_NoCase(line, "</CoursePoint>")) inCoursePoint = false;
      if (Contains_NoCase(line, "<Lap>") || Contains_NoCase(line, "<Lap ")) inLap = laps == 1;
      if (Contains_NoCase(line, "</Lap>")) inLap = false;
      if (Contains_NoCase(line, "<Track>")) inTrack = true;
      if (Contains_NoCase(line, "</Track>")) inTrack = false;
      const auto lapTotal = [&](bool& Seen, std::string_view Open, std::string_view Close, double Value) {
        if (Seen || !inLap || (Open != "<TotalTimeSeconds>" && inTrack) || !Contains_NoCase(line, Open)) return false;
        Seen = true;
        const std::optional<double> stated = Read_Number(Get_TagValue(outsideWritten[k], Open, Close));
        EXPECT_TRUE(stated && std::abs(*stated - Value) < 1) << outsideWritten[k] << " for " << Value;
        if (outsideWritten[k] != line) {
          EXPECT_EQ(Set_TagValue(outsideWritten[k], Get_TagValue(line, Open, Close), Open, Close), line);
        }
        return true;
      };
      if (lapTotal(lapTime, "<TotalTimeSeconds>", "</TotalTimeSeconds>", span) ||
          lapTotal(lapDistance, "<DistanceMeters>", "</DistanceMeters>", length))
        continue;
      if (inCoursePoint && Contains_NoCase(line, "<Time>")) {
        const std::string time(Get_TagValue(outsideWritten[k], "<Time>", "</Time>"));
        EXPECT_TRUE(trackTimeSet.count(time)) << outsideWritten[k];
        EXPECT_EQ(Set_TagValue(outsideWritten[k], Get_TagValue(line, "<Time>", "</Time>"), "<Time>", "</Time>"), line);
      } else {
        EXPECT_EQ(outsideWritten[k], line) << "line " << k << " outside the blocks";
      }
    }

    // No step between consecutive track points reaches 50 m.
    const std::vector<std::string> distances = test::Distances(written);
    for (std::size_t k = 1; k < distances.size(); ++k) {
      const double step = *Read_Number(distances[k]) - *Read_Number(distances[k - 1]);
      EXPECT_LT(step, 50 + 1e-6) << "between track points " << k - 1 << " and " << k;
    }
  }
}

// A course this program wrote, converted again, is noted and keeps its points: their copies
// are there already (a ride that paused, whose points repeat, included).
TEST(SharedCourses, EachConvertedCourseConvertedAgainIsNotedAndKeepsItsPoints) {
  KORVELIN_NEEDS_SHARED_COURSES();
  for (const SharedCourse& c : Courses) {
    if (*c.Refusal != '\0') continue;
    SCOPED_TRACE(c.File);
    test::TempFolder folder;
    const fs::path course = folder.path() / c.File;
    fs::copy_file(test::Shared_Course(c.File), course);
    NullServices services;
    const LoadedCourse loaded = Load_Course(course.string(), services);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    const ConversionResult result = Write_ConvertedCourse(loaded, services);
    const LoadedCourse again = Load_Course(result.OutputPath, services);
    ASSERT_TRUE(again.Loaded()) << again.Refusal->what();
    EXPECT_THAT(again.Notes, ::testing::Contains(HasSubstr("Converted before: ")));
    EXPECT_EQ(again.Converted.Block_Count(), loaded.Converted.Block_Count());
  }
}

// The AllTrails course stamps one time on every point (two seconds in all, over 68 km): no
// times of a ride. They are made at the pace, so the course lasts its length at it.
TEST(SharedCourses, TheAllTrailsCourseOfEqualTimesLastsItsLengthAtThePace) {
  KORVELIN_NEEDS_SHARED_COURSES();
  NullServices services;
  const LoadedCourse loaded = Load_Course(test::Shared_Course("alltrails-brighton-beach.tcx").string(), services);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes, ::testing::Contains(HasSubstr("Times made from 2025-10-24T17:59:04Z at 11.6 km/h: ")));
  const ConvertedCourse& converted = loaded.Converted;
  const TrackPointData& first = converted.Block(0);
  const TrackPointData& last = converted.Block(converted.Block_Count() - 1);
  EXPECT_NEAR((last.Time - first.Time) * 86400, (last.DistanceMeters - first.DistanceMeters) * 0.31104, 1);
}

}  // namespace
}  // namespace korvelin
