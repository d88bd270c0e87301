// The FIT course written in pieces: the file's CRC made of its pieces' CRCs, the serial of
// its pieces' hashes, and the records made by chunks of blocks giving the same bytes for
// every chunk size, course points at the chunks' seams included; the refusals in the order
// the blocks meet them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/Services.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitCourseChecks.h"
#include "format/fit/FitCourseWriter.h"

namespace korvelin {
namespace {

TEST(FitCodec, TheCrcOfTwoPiecesCombinedIsTheCrcOfTheWhole) {
  std::mt19937 random(20270104);
  for (const std::size_t size : {0u, 1u, 2u, 8u, 9u, 17u, 1000u, 65539u}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    std::vector<std::size_t> splits = {0, size};
    for (int k = 0; k < 6 && size > 0; ++k) splits.push_back(random() % (size + 1));
    for (const std::size_t split : splits) {
      const std::string_view a = std::string_view(bytes).substr(0, split), b = std::string_view(bytes).substr(split);
      EXPECT_EQ(fit::Crc16_Combine(fit::Crc16(a), fit::Crc16(b), b.size()), fit::Crc16(bytes))
          << size << " bytes split at " << split;
    }
  }
}

TEST(FitCodec, TheSerialOfPiecesIsTheSerialOfTheirBytes) {
  const std::string bytes = "the records of a course, hashed in pieces of any length";
  for (const std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{20}, bytes.size()}) {
    fit::SerialHash hash;
    hash.Add(std::string_view(bytes).substr(0, split));
    hash.Add(std::string_view(bytes).substr(split));
    EXPECT_EQ(hash.Serial(), fit::Serial_Of(bytes)) << split;
  }
}

constexpr double Day = 86400;
constexpr double Start = 45413.25;  // 2024-05-01 06:00

TrackPointData Block(double Seconds, double Latitude, double Distance, double Altitude = 400) {
  return {Start + Seconds / Day, Latitude, 8.5, Altitude, Distance};
}

ConvertedCourse Course_Of(const std::vector<TrackPointData>& Blocks) {
  ConvertedCourse course;
  const std::size_t first = course.Add_Blocks(Blocks.size());
  for (std::size_t k = 0; k < Blocks.size(); ++k) course.Block(first + k) = Blocks[k];
  return course;
}

// A course point's lines as the converted course keeps them.
std::vector<std::string> Point_Lines(const std::string& Name, const char* Time, std::optional<double> Latitude) {
  std::vector<std::string> lines = {"<CoursePoint>", "<Name>" + Name + "</Name>"};
  if (Time != nullptr) lines.push_back(std::string("<Time>") + Time + "</Time>");
  if (Latitude) {
    lines.push_back("<Position>");
    lines.push_back("<LatitudeDegrees>" + std::to_string(*Latitude) + "</LatitudeDegrees>");
    lines.push_back("<LongitudeDegrees>8.500000</LongitudeDegrees>");
    lines.push_back("</Position>");
  }
  lines.push_back("<PointType>Generic</PointType>");
  lines.push_back("</CoursePoint>");
  return lines;
}

const test::FitCoursePoint& Point_Named(const test::FitFacts& Facts, const std::string& Name) {
  for (const test::FitCoursePoint& point : Facts.CoursePoints)
    if (point.Name == Name) return point;
  ADD_FAILURE() << "no course point " << Name;
  return Facts.CoursePoints.front();
}

TEST(FitStreaming, EveryChunkSizeGivesTheSameFileCoursePointsAtTheSeamsIncluded) {
  // Northwards about 11 m a block, a second apart, with four blocks at one time, a place
  // repeated, two times and two distances behind the largest before them (held there), and
  // a step of about 220 m split in five.
  constexpr double Step = 0.0001, Metres = 11.12;
  std::vector<TrackPointData> blocks;
  double latitude = 47.3, distance = 0;
  for (int k = 0; k < 30; ++k) {
    double seconds = k;
    if (k >= 5 && k <= 8) seconds = 5;
    if (k == 15 || k == 16) seconds = k - 5;  // two blocks behind the time before them
    if (k == 12) {
      blocks.push_back(Block(seconds, latitude, distance));
      continue;
    }
    const double step = k == 20 ? 20 * Step : Step;
    if (k > 0) {
      latitude += step;
      distance += k == 20 ? 20 * Metres : Metres;
    }
    blocks.push_back(Block(seconds, latitude, k == 25 ? distance - 15 : k == 26 ? distance - 27 : distance, 400 + k));
  }
  ConvertedCourse course = Course_Of(blocks);
  std::vector<std::string> lines;
  const auto add = [&](const std::vector<std::string>& Point) {
    lines.insert(lines.end(), Point.begin(), Point.end());
  };
  add(Point_Lines("Equal", "2024-05-01T06:00:05Z", 47.3 + 7 * Step));  // the third of four at that time
  add(Point_Lines("Early", "2024-05-01T05:58:20Z", std::nullopt));
  add(Point_Lines("Late", "2024-05-01T08:46:40Z", 47.3 + 3 * Step));
  add(Point_Lines("Split", nullptr, 47.3 + 19 * Step + 10 * Step));  // the middle of the long step
  add(Point_Lines("Same", nullptr, std::nullopt));                   // where the one before stands
  add(Point_Lines("Timed", "2024-05-01T06:00:22Z", std::nullopt));
  add(Point_Lines("Along", nullptr, 47.3 + 2.5 * Step));  // on the track, half a step on
  add(Point_Lines("Twin", nullptr, 47.3 + 26 * Step));
  add(Point_Lines("Twin", nullptr, 47.3 + 26 * Step));
  ASSERT_TRUE(course.Insert_MadeLines(course.Line_Count(), lines));

  NullServices services;
  const std::string whole = Encode_FitCourseByChunks(course, "Seams", services, 1000).Bytes;
  EXPECT_EQ(Encode_FitCourse(course, "Seams", services).Bytes, whole);
  for (const std::size_t chunk : {1u, 2u, 3u, 4u, 5u, 7u, 11u, 29u})
    EXPECT_TRUE(Encode_FitCourseByChunks(course, "Seams", services, chunk).Bytes == whole)
        << chunk << " blocks a chunk";

  const test::FitFacts facts = test::Decode_Fit(whole);
  ASSERT_TRUE(facts.Integrity);
  ASSERT_EQ(facts.CoursePoints.size(), 9u);
  ASSERT_EQ(facts.Records.size(), 33u);  // 30 blocks, one repeated, four parts added
  EXPECT_NEAR(Point_Named(facts, "Equal").Distance, 7 * Metres, 0.01);
  EXPECT_EQ(Point_Named(facts, "Early").Distance, 0);
  EXPECT_EQ(Point_Named(facts, "Late").Distance, facts.Records.back().Distance);
  EXPECT_NEAR(Point_Named(facts, "Split").Distance, 19 * Metres + 10 * Metres, 0.05);
  // Where Split stands: its record, the nearest to it of the long step's parts (44 m apart).
  EXPECT_NEAR(Point_Named(facts, "Same").Distance, Point_Named(facts, "Split").Distance, 22.3);
  EXPECT_NEAR(Point_Named(facts, "Along").Distance, 2.5 * Metres, 0.05);
}

TEST(FitStreaming, TheRefusalIsTheOneTheBlocksMeetFirst) {
  const TrackPointData old = {Start - 40 * 365 * Day, 0, 90, 400, 60};  // 1984
  // Half the world a step on the ground, each split in some 400,000 parts: 51 of them pass
  // the most records a course may have.
  std::vector<TrackPointData> far;
  for (int k = 0; k <= 51; ++k) far.push_back({Start + k / Day, 0, k % 2 == 0 ? 0 : 179.9, 400, 1.0 * k});
  std::vector<TrackPointData> farThenOld = far, oldThenFar = far;
  farThenOld.push_back(old);
  oldThenFar.insert(oldThenFar.begin() + 1, old);
  const std::string tooFar = CourseError(0, Message(MessageId::ReasonFitPositionsTooFarApart, {})).what();
  const std::string tooOld = CourseError(0, Message(MessageId::ReasonFitTimeOutOfYears, {})).what();
  struct Case {
    const char* What;
    std::vector<TrackPointData> Blocks;
    std::string Refusal;
  } cases[] = {
      {"too many records, then a time too early", farThenOld, tooFar},
      {"a time too early, then too many records", oldThenFar, tooOld},
  };
  NullServices services;
  for (const Case& c : cases)
    for (const std::size_t chunk : {1u, 5u, 1000u}) {
      SCOPED_TRACE(std::string(c.What) + ", chunks of " + std::to_string(chunk));
      try {
        (void)Encode_FitCourseByChunks(Course_Of(c.Blocks), "Far", services, chunk);
        ADD_FAILURE() << "not refused";
      } catch (const CourseError& error) {
        EXPECT_EQ(error.what(), c.Refusal);
      }
    }
}

}  // namespace
}  // namespace korvelin
