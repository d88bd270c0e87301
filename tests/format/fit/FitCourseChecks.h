// What every FIT course the program writes must be, checked on what a decoder gives: a
// course file in the Cookbook's order with the course points among the records in distance
// order (as Garmin Connect writes them), one record a place of the converted track, times
// and distances forward (a step split where it would reach 50 m), no step of 50 m or more
// by distance or on the ground, a course from 0 m, lap totals
// equal to the records', as many course points as the Training Center output, each name its
// own. The facts come from the program's own walker (Decode_Fit) or from Garmin's SDK
// (FitSdk.h).
#pragma once

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/TagAccess.h"
#include "format/fit/FitCodec.h"
#include "gpx/GpxFixtures.h"
#include "support/TestSupport.h"
#include "support/WrittenBytes.h"

namespace korvelin::test {

struct FitRecord {
  double Seconds = 0;  // Unix seconds
  double Latitude = 0, Longitude = 0;
  double Distance = 0;  // metres
};

struct FitCoursePoint {
  int Index = 0;
  double Seconds = 0, Latitude = 0, Longitude = 0, Distance = 0;
  std::string Type;  // the SDK's name ("summit") or the number
  std::string Name;
  // The records before it in the file (the own walker only; -1 from the SDK).
  long long RecordsBefore = -1;
};

struct FitLap {
  double Start = 0, End = 0, Elapsed = 0, Timer = 0, Distance = 0;
};

// A decoded FIT course.
struct FitFacts {
  bool Integrity = false;
  std::vector<std::string> Errors;
  std::vector<int> Order;  // the global message numbers in the file's order, runs once
  std::string FileType;    // "course" (SDK) or "6"
  // file_id's serial_number and time_created (FIT seconds), as the own walker reads them.
  std::uint64_t Serial = 0, Created = 0;
  std::string Name;
  std::vector<FitLap> Laps;
  std::vector<std::pair<double, std::string>> Events;  // time, "start" / "stopAll" or the number
  std::vector<FitRecord> Records;
  std::vector<FitCoursePoint> CoursePoints;
};

// The facts of Bytes as the program's own walker reads them.
inline FitFacts Decode_Fit(const std::string& Bytes) {
  FitFacts facts;
  const auto unix = [](std::uint64_t Fit) { return static_cast<double>(Fit) + 631065600.0; };
  const auto number = [](const fit::DataMessage& M, std::uint8_t F) -> double {
    const fit::FieldValue* v = M.Field(F);
    return v ? static_cast<double>(v->Signed().value_or(0)) : 0;
  };
  const fit::FitWalk walk = fit::Walk_FitFile(
      std::as_bytes(std::span(Bytes.data(), Bytes.size())), [&](std::size_t, const fit::DataMessage& M) {
        if (facts.Order.empty() || facts.Order.back() != M.Global) facts.Order.push_back(M.Global);
        const double degrees = fit::DegreesPerSemicircle;
        switch (M.Global) {
          case 0:
            facts.FileType = std::to_string(static_cast<int>(number(M, 0)));
            if (const fit::FieldValue* v = M.Field(3)) facts.Serial = v->Unsigned().value_or(0);
            if (const fit::FieldValue* v = M.Field(4)) facts.Created = v->Unsigned().value_or(0);
            break;
          case 31:
            if (const fit::FieldValue* v = M.Field(5)) facts.Name = v->Text();
            break;
          case 19:
            facts.Laps.push_back({unix(static_cast<std::uint64_t>(number(M, 2))),
                                  unix(static_cast<std::uint64_t>(number(M, 253))), number(M, 7) / 1000,
                                  number(M, 8) / 1000, number(M, 9) / 100});
            break;
          case 21: {
            const int type = static_cast<int>(number(M, 1));
            facts.Events.emplace_back(unix(static_cast<std::uint64_t>(number(M, 253))), type == 0 ? "start"
                                                                                        : type == 4
                                                                                            ? "stopAll"
                                                                                            : std::to_string(type));
            break;
          }
          case 20:
            facts.Records.push_back({unix(static_cast<std::uint64_t>(number(M, 253))), number(M, 0) * degrees,
                                     number(M, 1) * degrees, number(M, 5) / 100});
            break;
          case 32: {
            FitCoursePoint p;
            p.Index = static_cast<int>(number(M, 254));
            p.Seconds = unix(static_cast<std::uint64_t>(number(M, 1)));
            p.Latitude = number(M, 2) * degrees;
            p.Longitude = number(M, 3) * degrees;
            p.Distance = number(M, 4) / 100;
            p.Type = std::to_string(static_cast<int>(number(M, 5)));
            if (const fit::FieldValue* v = M.Field(6)) p.Name = v->Text();
            p.RecordsBefore = static_cast<long long>(facts.Records.size());
            facts.CoursePoints.push_back(p);
            break;
          }
          default:
            break;
        }
      });
  facts.Integrity = walk.IsFit && walk.Files.size() == 1 && walk.Files[0].Complete;
  if (facts.FileType == "6") facts.FileType = "course";
  return facts;
}

// The places of the converted course: its blocks, a block at the position and distance of
// the one before counted once.
inline std::size_t Places_Of(const ConvertedCourse& Converted) {
  std::size_t places = 0;
  for (std::size_t k = 0; k < Converted.Block_Count(); ++k) {
    const TrackPointData& b = Converted.Block(k);
    if (k > 0) {
      const TrackPointData& a = Converted.Block(k - 1);
      if (a.LatitudeDegrees == b.LatitudeDegrees && a.LongitudeDegrees == b.LongitudeDegrees &&
          a.DistanceMeters == b.DistanceMeters)
        continue;
    }
    ++places;
  }
  return places;
}

// The course points of the Training Center course the program writes for Converted.
inline std::size_t Training_CenterCoursePoints(const ConvertedCourse& Converted) {
  const std::string text = Written_Bytes(Converted);
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("<CoursePoint>", at)) != std::string::npos; ++at) ++count;
  return count;
}

// Checks Facts, the FIT course written for Loaded.
inline void Expect_SoundFitCourse(const FitFacts& Facts, const LoadedCourse& Loaded, const std::string& Name) {
  SCOPED_TRACE(Name);
  EXPECT_TRUE(Facts.Integrity);
  EXPECT_TRUE(Facts.Errors.empty()) << Facts.Errors.front();
  EXPECT_EQ(Facts.FileType, "course");
  // file_id, course, lap, timer start, records with the course points among them (after the
  // first record), stop.
  std::vector<int> kinds;
  for (const int kind : Facts.Order)
    if (kind != 32 && (kinds.empty() || kinds.back() != kind)) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<int>{0, 31, 19, 21, 20, 21}));
  if (!Facts.CoursePoints.empty()) {
    const auto first = std::find(Facts.Order.begin(), Facts.Order.end(), 32);
    EXPECT_TRUE(first != Facts.Order.end() && first != Facts.Order.begin() && *(first - 1) == 20);
    EXPECT_EQ(Facts.Order.back(), 21);
  }
  // Every place, and more where a step had to be split to stay below 50 m.
  ASSERT_GE(Facts.Records.size(), Places_Of(Loaded.Converted));
  ASSERT_FALSE(Facts.Records.empty());
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  double longestStep = 0, longestGround = 0;
  for (std::size_t k = 1; k < Facts.Records.size(); ++k) {
    const FitRecord& a = Facts.Records[k - 1];
    const FitRecord& b = Facts.Records[k];
    EXPECT_GE(b.Seconds, a.Seconds) << "record " << k;
    EXPECT_GE(b.Distance, a.Distance) << "record " << k;
    double ground = 0;
    earth.Inverse(a.Latitude, a.Longitude, b.Latitude, b.Longitude, ground);
    longestStep = std::max(longestStep, b.Distance - a.Distance);
    longestGround = std::max(longestGround, ground);
  }
  EXPECT_LT(longestStep, 50);
  EXPECT_LT(longestGround, 50);
  for (const FitRecord& r : Facts.Records) EXPECT_TRUE(r.Latitude != 0 && r.Longitude != 0);
  const FitRecord& first = Facts.Records.front();
  const FitRecord& last = Facts.Records.back();
  ASSERT_EQ(Facts.Laps.size(), 1u);
  const FitLap& lap = Facts.Laps.front();
  EXPECT_EQ(lap.Start, first.Seconds);
  EXPECT_EQ(lap.End, last.Seconds);
  EXPECT_NEAR(lap.Elapsed, last.Seconds - first.Seconds, 1e-6);
  EXPECT_NEAR(lap.Timer, last.Seconds - first.Seconds, 1e-6);
  EXPECT_NEAR(lap.Distance, last.Distance - first.Distance, 0.005);
  // A course starts at 0 m: its lap is as long as its last record says.
  EXPECT_EQ(first.Distance, 0);
  EXPECT_NEAR(lap.Distance, last.Distance, 0.005);
  ASSERT_EQ(Facts.Events.size(), 2u);
  EXPECT_EQ(Facts.Events[0], std::make_pair(first.Seconds, std::string("start")));
  EXPECT_EQ(Facts.Events[1], std::make_pair(last.Seconds, std::string("stopAll")));
  EXPECT_EQ(Facts.CoursePoints.size(), Training_CenterCoursePoints(Loaded.Converted));
  // Every course point's name its own (ASCII case aside), none empty.
  std::set<std::string> names;
  for (const FitCoursePoint& p : Facts.CoursePoints) {
    EXPECT_FALSE(p.Name.empty());
    EXPECT_TRUE(names.insert(Lower_Ascii(p.Name)).second) << "course point name \"" << p.Name << "\" given twice";
  }
  for (std::size_t k = 0; k < Facts.CoursePoints.size(); ++k) {
    const FitCoursePoint& p = Facts.CoursePoints[k];
    EXPECT_EQ(p.Index, static_cast<int>(k));
    EXPECT_GE(p.Distance, first.Distance);
    EXPECT_LE(p.Distance, last.Distance);
    EXPECT_GE(p.Seconds, first.Seconds);
    EXPECT_LE(p.Seconds, last.Seconds);
    EXPECT_LE(p.Name.size(), 15u);
    if (k > 0) {
      EXPECT_GE(p.Distance, Facts.CoursePoints[k - 1].Distance) << "course point " << k;
    }
    // In distance order among the records: after the last one at or before its distance.
    if (p.RecordsBefore >= 0) {
      const auto before = static_cast<std::size_t>(p.RecordsBefore);
      ASSERT_GT(before, 0u) << "course point " << k;
      EXPECT_LE(Facts.Records[before - 1].Distance, p.Distance + 1e-9) << "course point " << k;
      if (before < Facts.Records.size()) {
        EXPECT_GT(Facts.Records[before].Distance, p.Distance) << "course point " << k;
      }
    }
  }
}

// The courses every FIT check runs on: the fixtures of tests/data (and a converted one of
// tests/reference) and the GPX fixtures.
struct NamedCourse {
  std::string Name;
  LoadedCourse Loaded;
};
inline std::vector<NamedCourse> Fixture_Courses() {
  std::vector<NamedCourse> courses;
  NullServices services;
  for (const char* name : {"mixed-course.crs", "road-three-points.crs"})
    courses.push_back({name, Load_Course(Data_File(name).string(), services)});
  courses.push_back(
      {"mixed-course.converted.crs", Load_Course(Reference_File("mixed-course.converted.crs").string(), services)});
  for (const NamedGpx& gpx : Gpx_Fixtures())
    courses.push_back({gpx.Name, Load_CourseBytes(gpx.Text, gpx.Name, services)});
  return courses;
}

}  // namespace korvelin::test
