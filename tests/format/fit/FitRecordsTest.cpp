// The FIT writer's records, from converted blocks given as values: a place repeated is one
// record; times and distances never go back; a step of 50 m or more on the ground or by
// distance is split into equal parts below it, its altitude between the two; altitudes
// outside what a field holds are written as invalid; a time outside FIT's years is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/Services.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitCourseWriter.h"

namespace korvelin {
namespace {

struct Written {
  std::uint32_t Time = 0;
  std::int32_t Latitude = 0, Longitude = 0;
  std::uint32_t Distance = 0;
  std::uint64_t Altitude16 = 0, Altitude32 = 0;  // raw; 0xFFFF / 0xFFFFFFFF when invalid
};

// A course of these blocks only (no lines), as FIT records.
std::vector<Written> Records_Of(const std::vector<TrackPointData>& Blocks) {
  ConvertedCourse course;
  const std::size_t first = course.Add_Blocks(Blocks.size());
  for (std::size_t k = 0; k < Blocks.size(); ++k) course.Block(first + k) = Blocks[k];
  NullServices services;
  const std::string bytes = Encode_FitCourse(course, "Blocks", services).Bytes;
  std::vector<Written> records;
  const auto raw = [](const fit::DataMessage& M, std::uint8_t F) -> std::uint64_t {
    const fit::FieldValue* v = M.Field(F);
    if (v == nullptr || v->Bytes.empty()) return 0;
    std::uint64_t value = 0;
    for (std::size_t b = v->Bytes.size(); b-- > 0;) value = value << 8 | std::to_integer<std::uint64_t>(v->Bytes[b]);
    return value;
  };
  const fit::FitWalk walk = fit::Walk_FitFile(std::as_bytes(std::span(bytes.data(), bytes.size())),
                                              [&](std::size_t, const fit::DataMessage& M) {
                                                if (M.Global != fit::RecordMessage) return;
                                                Written r;
                                                r.Time = static_cast<std::uint32_t>(raw(M, 253));
                                                r.Latitude = static_cast<std::int32_t>(raw(M, 0));
                                                r.Longitude = static_cast<std::int32_t>(raw(M, 1));
                                                r.Distance = static_cast<std::uint32_t>(raw(M, 5));
                                                r.Altitude16 = raw(M, 2);
                                                r.Altitude32 = raw(M, 78);
                                                records.push_back(r);
                                              });
  EXPECT_TRUE(walk.IsFit && walk.Files.size() == 1 && walk.Files.front().Complete);
  return records;
}

constexpr double Day = 86400;
constexpr double Start = 45413.25;  // 2024-05-01 06:00

TrackPointData Block(double Seconds, double Latitude, double Longitude, double Altitude, double Distance) {
  return {Start + Seconds / Day, Latitude, Longitude, Altitude, Distance};
}

TEST(FitRecords, APlaceRepeatedIsOneRecordAndTimesAndDistancesNeverGoBack) {
  const std::vector<Written> records =
      Records_Of({Block(0, 47.3, 8.5, 400, 0), Block(0, 47.3, 8.5, 400, 0), Block(10, 47.3001, 8.5, 401, 11.1),
                  // an earlier time and a shorter distance
                  Block(5, 47.3002, 8.5, 402, 10.0), Block(20, 47.3003, 8.5, 403, 33.4)});
  ASSERT_EQ(records.size(), 4u);
  const std::uint32_t t0 = *fit::Fit_Seconds(Start);
  EXPECT_EQ(records[0].Time, t0);
  EXPECT_EQ(records[1].Time, t0 + 10);
  EXPECT_EQ(records[2].Time, t0 + 10);  // held at the one before
  EXPECT_EQ(records[2].Distance, 1110u);
  EXPECT_EQ(records[3].Time, t0 + 20);
  EXPECT_EQ(records[3].Distance, 3340u);
  EXPECT_EQ(records[1].Altitude32, static_cast<std::uint64_t>(std::round((401 + 500) * 5.0)));
  EXPECT_EQ(records[1].Altitude16, records[1].Altitude32);
}

TEST(FitRecords, ALongStepIsSplitIntoEqualPartsBelowFiftyMetres) {
  // By distance: 120 m is three parts of 40 m. On the ground: about 111 m north (or east,
  // the short way round) where the distances say 30 m, again three parts.
  struct Case {
    const char* Name;
    TrackPointData A, B;
    std::size_t Records;
  } cases[] = {
      {"by distance", Block(0, 47.3, 8.5, 400, 0), Block(30, 47.3001, 8.5, 430, 120), 4},
      {"on the ground", Block(0, 47.3, 8.5, 400, 0), Block(30, 47.301, 8.5, 430, 30), 4},
      {"across the antimeridian, about 111 m east", Block(0, 0.5, 179.9995, 400, 0),
       Block(30, 0.5001, -179.9995, 430, 30), 4},
      {"just short of the limit", Block(0, 47.3, 8.5, 400, 0), Block(30, 47.3001, 8.5, 430, 49.89), 2},
  };
  for (const Case& c : cases) {
    const std::vector<Written> records = Records_Of({c.A, c.B});
    ASSERT_EQ(records.size(), c.Records) << c.Name;
    for (std::size_t k = 1; k < records.size(); ++k) {
      EXPECT_LT(records[k].Distance - records[k - 1].Distance, 4990u) << c.Name;
      EXPECT_GE(records[k].Time, records[k - 1].Time) << c.Name;
      EXPECT_GT(records[k].Latitude, records[k - 1].Latitude) << c.Name;
    }
    if (c.Records == 4) {
      // The parts' altitudes lie evenly between the two blocks': 410 and 420 m.
      EXPECT_EQ(records[1].Altitude32, static_cast<std::uint64_t>((410 + 500) * 5)) << c.Name;
      EXPECT_EQ(records[2].Altitude32, static_cast<std::uint64_t>((420 + 500) * 5)) << c.Name;
      EXPECT_EQ(records[1].Time - records[0].Time, 10u) << c.Name;
    }
  }
}

TEST(FitRecords, AnAltitudeOutsideAFieldIsWrittenAsInvalid) {
  const std::vector<Written> records = Records_Of(
      {Block(0, 47.3, 8.5, -600, 0), Block(10, 47.3001, 8.5, 13000, 11.1), Block(20, 47.3002, 8.5, 8000, 22.2)});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Altitude16, 0xFFFFu);  // below -500 m
  EXPECT_EQ(records[0].Altitude32, 0xFFFFFFFFu);
  EXPECT_EQ(records[1].Altitude16, 0xFFFFu);  // above what 16 bits hold
  EXPECT_EQ(records[1].Altitude32, static_cast<std::uint64_t>((13000 + 500) * 5));
  EXPECT_EQ(records[2].Altitude16, static_cast<std::uint64_t>((8000 + 500) * 5));
}

TEST(FitRecords, ATimeOutsideFitsYearsIsRefused) {
  ConvertedCourse course;
  course.Add_Blocks(1);
  course.Block(0) = Block(0, 47.3, 8.5, 400, 0);
  course.Block(0).Time = 30000;  // 1982
  NullServices services;
  EXPECT_THROW((void)Encode_FitCourse(course, "Old", services), CourseError);
}

}  // namespace
}  // namespace korvelin
