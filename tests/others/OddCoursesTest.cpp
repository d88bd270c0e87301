// Random odd courses, as planners, devices and converters write them now and then: tags in
// another case, stray and missing lines, missing fields, positions at 0 degrees, lines that
// hold several elements, distances that lag, loops ridden twice and out-and-back rides with
// cues on each pass, times that read as 0. Each one either converts exactly as the plain passes convert its lines
// (when the load needed none of its preparation) or into a sound course; it is refused only
// when the plain passes give no track either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "convert/Densify.h"
#include "convert/Load.h"
#include "convert/Smooth.h"
#include "convert/TimeCorrection.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"
#include "others/SoundCourse.h"
#include "others/TestFiles.h"
#include "support/CourseFixtures.h"
#include "support/Positions.h"

namespace korvelin {
namespace {

using Lines = std::vector<std::string>;

class OddCourse {
 public:
  explicit OddCourse(std::uint32_t Seed) : random_(Seed) {}

  // One course as text, and what was done to it.
  std::string Make(std::string& Description) {
    Lines lines = Ride();
    const int changes = Pick(0, 4);
    for (int c = 0; c < changes; ++c) Description += Change(lines) + "; ";
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
  }

 private:
  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(random_); }
  bool Chance(double P) { return std::bernoulli_distribution(P)(random_); }

  // The metres along a small circle for point K: a loop ridden more than once, or out and
  // back along one stretch of it.
  double Metres_Of(int K, int Points, double Step, bool OutAndBack) {
    if (!OutAndBack) return K * Step;
    const int half = Points / 2;
    return (K <= half ? K : 2 * half - K) * Step;
  }

  Lines Ride() {
    const int points = Pick(3, 60);
    const double step = std::uniform_real_distribution<double>(5, 180)(random_);
    const bool outAndBack = Chance(0.4);
    const double radius = outAndBack ? 20000 : std::uniform_real_distribution<double>(300, 2000)(random_);
    Lines lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
                   "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">",
                   "  <Courses>",
                   "    <Course>",
                   "      <Name>Odd</Name>",
                   "      <Track>"};
    double distance = 0, previous = 0;
    std::vector<std::pair<double, double>> where;
    std::vector<double> seconds;
    for (int k = 0; k < points; ++k) {
      const double metres = Metres_Of(k, points, step, outAndBack);
      distance += std::abs(metres - previous);
      previous = metres;
      const auto [lat, lon] = test::Position_Along(metres, radius);
      where.push_back({lat, lon});
      seconds.push_back(k * std::uniform_real_distribution<double>(2, 30)(random_) / 2 + k * 3);
      lines.insert(
          lines.end(),
          {"        <Trackpoint>", "          <Time>" + test::Ride_Time(seconds.back()) + "</Time>",
           "          <Position>", "            <LatitudeDegrees>" + test::Ride_Number(lat) + "</LatitudeDegrees>",
           "            <LongitudeDegrees>" + test::Ride_Number(lon) + "</LongitudeDegrees>", "          </Position>",
           "          <AltitudeMeters>" + test::Ride_Number(300 + Pick(0, 40)) + "</AltitudeMeters>",
           "          <DistanceMeters>" + test::Ride_Number(distance) + "</DistanceMeters>", "        </Trackpoint>"});
    }
    lines.push_back("      </Track>");
    // Cues at some points, in the order of the ride: on a loop or out and back, the same
    // place comes again on the next pass.
    if (Chance(0.5)) {
      for (int k = 0; k < points; k += Pick(1, 8)) {
        lines.insert(
            lines.end(),
            {"      <CoursePoint>", "        <Name>Cue " + std::to_string(k) + "</Name>",
             "        <Time>" + test::Ride_Time(seconds[static_cast<std::size_t>(k)]) + "</Time>", "        <Position>",
             "          <LatitudeDegrees>" + test::Ride_Number(where[static_cast<std::size_t>(k)].first) +
                 "</LatitudeDegrees>",
             "          <LongitudeDegrees>" + test::Ride_Number(where[static_cast<std::size_t>(k)].second) +
                 "</LongitudeDegrees>",
             "        </Position>", "        <PointType>Generic</PointType>", "      </CoursePoint>"});
      }
    }
    lines.insert(lines.end(), {"    </Course>", "  </Courses>", "</TrainingCenterDatabase>"});
    return lines;
  }

  // An index of a line holding Tag, or lines.size() when there is none.
  std::size_t Line_With(const Lines& L, const std::string& Tag) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < L.size(); ++i)
      if (L[i].find(Tag) != std::string::npos) found.push_back(i);
    if (found.empty()) return L.size();
    return found[static_cast<std::size_t>(Pick(0, static_cast<int>(found.size()) - 1))];
  }

  std::string Change(Lines& L) {
    switch (Pick(0, 13)) {
      case 0: {  // a tag in another case
        const std::size_t i = Line_With(L, "<Time>");
        if (i < L.size()) L[i].replace(L[i].find("<Time>"), 6, "<time>");
        return "lower-case time tag";
      }
      case 1: {  // a stray end tag
        L.insert(L.begin() + static_cast<long>(Line_With(L, "</Trackpoint>")), "          </Extensions>");
        return "stray end tag";
      }
      case 2: {  // an element left open
        L.insert(L.begin() + static_cast<long>(Line_With(L, "<Position>")), "          <Extensions>");
        return "unclosed element";
      }
      case 3: {  // a missing altitude, distance or time line
        const char* tags[] = {"<AltitudeMeters>", "<DistanceMeters>", "<Time>"};
        const char* tag = tags[Pick(0, 2)];
        const std::size_t i = Line_With(L, std::string("          ") + tag);
        if (i < L.size()) L.erase(L.begin() + static_cast<long>(i));
        return std::string("missing ") + tag;
      }
      case 4: {  // no distances at all
        std::erase_if(L, [](const std::string& Line) { return Line.starts_with("          <DistanceMeters>"); });
        return "no distances";
      }
      case 5: {  // a point at 0 degrees
        const std::size_t i = Line_With(L, "            <LatitudeDegrees>");
        if (i < L.size()) {
          L[i] = "            <LatitudeDegrees>0</LatitudeDegrees>";
          L[i + 1] = "            <LongitudeDegrees>0</LongitudeDegrees>";
        }
        return "0/0 position";
      }
      case 6: {  // the position of a point on one line
        const std::size_t i = Line_With(L, "          <Position>");
        if (i + 3 < L.size()) {
          L[i] += L[i + 1].substr(12) + L[i + 2].substr(12) + L[i + 3].substr(10);
          L.erase(L.begin() + static_cast<long>(i) + 1, L.begin() + static_cast<long>(i) + 4);
        }
        return "position on one line";
      }
      case 7: {  // distances that lag behind the positions
        for (std::string& line : L)
          if (line.starts_with("          <DistanceMeters>")) {
            const std::size_t b = line.find('>') + 1;
            const double d = std::stod(line.substr(b, line.find('<', b) - b));
            line = "          <DistanceMeters>" + test::Ride_Number(d * 0.4) + "</DistanceMeters>";
          }
        return "lagging distances";
      }
      case 8: {  // a time that goes back
        const std::size_t i = Line_With(L, "          <Time>");
        if (i < L.size()) L[i] = "          <Time>2024-05-01T09:00:00Z</Time>";
        return "time going back";
      }
      case 9: {  // blank lines and a comment
        const std::size_t i = Line_With(L, "<Trackpoint>");
        L.insert(L.begin() + static_cast<long>(i), {"", "    <!-- a note -->", "   "});
        return "blank lines and comment";
      }
      case 11: {  // a block that is never closed
        const std::size_t i = Line_With(L, "</Trackpoint>");
        if (i < L.size()) L.erase(L.begin() + static_cast<long>(i));
        return "block not closed";
      }
      case 13: {  // a time that reads as 0, as some converters write a missing one
        const std::size_t i = Line_With(L, "          <Time>");
        if (i < L.size()) L[i] = "          <Time>1899-12-30T00:00:00Z</Time>";
        return "time that reads as 0";
      }
      case 12: {  // a value that is no number
        const std::size_t i = Line_With(L, "<AltitudeMeters>");
        if (i < L.size()) L[i] = "          <AltitudeMeters>512,5</AltitudeMeters>";
        return "decimal comma";
      }
      default: {  // a mixed-case closing tag on a line of its own
        const std::size_t i = Line_With(L, "</Trackpoint>");
        if (i < L.size()) L[i] = "        </TRACKPOINT>";
        return "upper-case closing tag";
      }
    }
  }

  std::mt19937 random_;
};

// The plain passes on the lines as read: what the load must give when it prepares nothing.
struct Plain {
  LineList Converted;
  std::size_t Blocks = 0;
  std::string Failure;
};

Plain Plain_Passes(const LineList& Lines) {
  Plain plain;
  NullServices services;
  try {
    const SharedCourseText text = test::Shared_Text(Lines);
    const TrackPointTable table = Read_TrackPointTable(*text, services);
    ConvertedCourse converted = Insert_TrackPoints(text, table, services);
    Smooth_Altitude(converted);
    Correct_TrackPointTimes(converted);
    plain.Converted = converted.Lines();
    plain.Blocks = converted.Block_Count();
  } catch (const CourseError& error) {
    plain.Failure = error.what();
  }
  return plain;
}

TEST(OddCourses, ConvertAsBeforeOrSoundlyAndAreRefusedOnlyWhenNothingGivesATrack) {
  int unchanged = 0, prepared = 0, refused = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    OddCourse maker(seed);
    std::string what;
    const std::string bytes = maker.Make(what);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + what);
    NullServices services;
    const LineList source = test::Lines_Of(bytes);
    const Plain plain = Plain_Passes(source);
    const LoadedCourse loaded = Load_CourseBytes(bytes, "odd.crs", services);

    // Whatever the source's times, no time of the converted track goes backwards, and none
    // is missing where the source has any.
    if (loaded.Loaded()) {
      std::vector<double> times;
      for (const TrackPointData& block : loaded.Converted.Blocks()) times.push_back(block.Time);
      if (std::any_of(times.begin(), times.end(), [](double T) { return T > 0; })) {
        EXPECT_TRUE(test::Rising(times)) << "a converted time goes backwards or is missing";
      }
    }

    if (!loaded.Loaded()) {
      ++refused;
      // Refused only where the plain reading gives no track either.
      EXPECT_TRUE(!plain.Failure.empty() || plain.Blocks == 0)
          << "refused: " << loaded.Refusal->what() << "\nbut the lines as read convert";
      continue;
    }
    if (loaded.Notes.empty()) {
      ++unchanged;
      ASSERT_TRUE(plain.Failure.empty()) << plain.Failure;
      EXPECT_EQ(loaded.Converted.Lines(), plain.Converted);
      EXPECT_EQ(loaded.Course->Lines(), source);
    } else {
      ++prepared;
      test::Expect_SoundCourse(source, loaded, "seed " + std::to_string(seed));
    }
  }
  std::printf("%d converted as before, %d prepared, %d refused\n", unchanged, prepared, refused);
  // The table reaches all three ends.
  EXPECT_GT(unchanged, 20);
  EXPECT_GT(prepared, 100);
  EXPECT_GT(refused, 0);
}

// Times before 1900 read as negative days (or as the first two days of the count) and are no
// times of a ride: whatever odd course they stand in, no converted time goes backwards or
// stays before 1900, and the course says so.
TEST(OddCourses, TimesBefore1900AreTakenAsNoneAndNeverRunBackwards) {
  const char* const early[] = {"1899-12-29T10:00:00Z", "1899-12-31T12:00:00Z", "1850-06-01T08:00:00Z",
                               "0100-01-01T00:00:00Z"};
  int noted = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    OddCourse maker(seed);
    std::string what;
    std::string bytes = maker.Make(what);
    // One to three track point times (the first, the last or any) before 1900.
    std::mt19937 random(seed);
    std::vector<std::size_t> times;
    for (std::size_t at = bytes.find("          <Time>"); at != std::string::npos;
         at = bytes.find("          <Time>", at + 1))
      times.push_back(at + 16);
    if (times.empty()) continue;
    const int count = std::uniform_int_distribution<int>(1, 3)(random);
    for (int c = 0; c < count; ++c) {
      const int how = std::uniform_int_distribution<int>(0, 2)(random);
      const std::size_t pick = how == 0   ? 0
                               : how == 1 ? times.size() - 1
                                          : std::uniform_int_distribution<std::size_t>(0, times.size() - 1)(random);
      const char* text = early[std::uniform_int_distribution<int>(0, 3)(random)];
      bytes.replace(times[pick], 20, text);
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + what);
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(bytes, "odd.crs", services);
    if (!loaded.Loaded()) continue;
    std::vector<double> converted;
    for (const TrackPointData& block : loaded.Converted.Blocks()) converted.push_back(block.Time);
    if (std::none_of(converted.begin(), converted.end(), [](double T) { return T > 0; })) continue;
    EXPECT_TRUE(test::Rising(converted)) << "a converted time goes backwards or is missing";
    constexpr double Year1900 = 2;  // 1900-01-01 in days of the count
    EXPECT_TRUE(std::all_of(converted.begin(), converted.end(), [](double T) { return T >= Year1900; }))
        << "a converted time lies before 1900";
    // And the rest of it is as sound as any prepared course's.
    test::Expect_SoundCourse(test::Lines_Of(bytes), loaded, "seed " + std::to_string(seed));
    for (const std::string& note : loaded.Notes) noted += note.find("before 1900") != std::string::npos ? 1 : 0;
  }
  EXPECT_GT(noted, 100);
}

}  // namespace
}  // namespace korvelin
