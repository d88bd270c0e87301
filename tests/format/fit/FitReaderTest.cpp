// FIT files read as courses through the one load entry: the same course whatever the
// encoding (byte order, developer fields, compressed timestamps, course points first, a
// short header), records without times, chained files, activities, course points placed at
// their own distance, and refusals of what is not sound (indoor rides, damaged bytes, cut
// files), never a course made from garbage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/FileKind.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitFixture.h"
#include "format/fit/FitPointTypes.h"
#include "format/fit/FitReader.h"

namespace korvelin {
namespace {

using test::Fixture_Fit;
using test::FixtureOptions;

LoadedCourse Load_Fit(const std::string& Bytes, const LoadOptions& Options = LoadOptions()) {
  NullServices services;
  return Load_CourseBytes(Bytes, "ride.fit", services, Options);
}

struct Cue {
  std::string Name, Type, Notes;
  double Time = 0;
  bool operator==(const Cue&) const = default;
};

// The course points of a converted course's lines.
std::vector<Cue> Cues_Of(const LoadedCourse& Loaded) {
  std::vector<Cue> cues;
  bool in = false;
  for (const std::string& line : Loaded.Converted.Lines()) {
    if (Contains_NoCase(line, "<CoursePoint>")) {
      in = true;
      cues.emplace_back();
    }
    if (!in) continue;
    if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>"); !v.empty()) cues.back().Name = v;
    if (const std::string_view v = Get_TagValue(line, "<PointType>", "</PointType>"); !v.empty()) cues.back().Type = v;
    if (const std::string_view v = Get_TagValue(line, "<Notes>", "</Notes>"); !v.empty()) cues.back().Notes = v;
    if (const std::string_view v = Get_TagValue(line, "<Time>", "</Time>"); !v.empty())
      cues.back().Time = Read_SerialTime(v).value_or(0);
    if (Contains_NoCase(line, "</CoursePoint>")) in = false;
  }
  return cues;
}

bool Has_Note(const LoadedCourse& Loaded, std::string_view Part) {
  return std::any_of(Loaded.Notes.begin(), Loaded.Notes.end(),
                     [&](const std::string& Note) { return Note.find(Part) != std::string::npos; });
}

std::string Refusal_Of(const LoadedCourse& Loaded) { return Loaded.Refusal ? Loaded.Refusal->what() : "(loaded)"; }

double Serial_Of(std::uint32_t FitSeconds) { return (FitSeconds + 631065600.0) / 86400.0 + 25569.0; }

TEST(FitReader, ACourseGivesItsRecordsAndCoursePointsWithTheirTypesAndFoldedNames) {
  const std::string bytes = Fixture_Fit(FixtureOptions());
  ASSERT_EQ(Identify_FileKind(bytes), FileKind::Fit);
  const LoadedCourse loaded = Load_Fit(bytes);
  ASSERT_TRUE(loaded.Loaded()) << Refusal_Of(loaded);
  EXPECT_EQ(loaded.TrackPointCount, 12);
  EXPECT_TRUE(Has_Note(loaded, "Course made from the track \"Fixture Ride\" of a FIT course file: 12 track points"));
  EXPECT_TRUE(Has_Note(loaded, "Times taken from the FIT"));
  const std::vector<Cue> cues = Cues_Of(loaded);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].Name, "Turn left");
  EXPECT_EQ(cues[0].Type, "Left");
  EXPECT_EQ(cues[1].Name, "Uetliberg");
  EXPECT_EQ(cues[1].Type, "Summit");
  // Slight right is Training Center's Right; the name folded to ASCII and shortened as for
  // GPX (its preposition and inner word left out), the full name kept as the notes.
  EXPECT_EQ(cues[2].Type, "Right");
  EXPECT_EQ(cues[2].Name, "Cafe See");
  EXPECT_EQ(cues[2].Notes, "Caf\xC3\xA9 Z\xC3\xBCrich am See");
  // Each at the time of its record (the course keeps its times: 20 s a record).
  for (std::size_t k = 0; k < cues.size(); ++k)
    EXPECT_NEAR(cues[k].Time, Serial_Of(test::FixtureStart + 20u * test::Fixture_Cues()[k].Record), 0.5 / 86400) << k;
}

TEST(FitReader, EveryEncodingOfTheSameCourseGivesTheSameCourse) {
  const LoadedCourse plain = Load_Fit(Fixture_Fit(FixtureOptions()));
  ASSERT_TRUE(plain.Loaded()) << Refusal_Of(plain);
  struct Case {
    const char* What;
    FixtureOptions Options;
  };
  const auto with = [](auto Set) {
    FixtureOptions o;
    Set(o);
    return o;
  };
  const Case cases[] = {
      {"big-endian", with([](FixtureOptions& o) { o.BigEndian = true; })},
      {"developer fields", with([](FixtureOptions& o) { o.Developer = true; })},
      {"compressed timestamps", with([](FixtureOptions& o) { o.Compressed = true; })},
      {"course points first", with([](FixtureOptions& o) { o.PointsFirst = true; })},
      {"12-byte header", with([](FixtureOptions& o) { o.ShortHeader = true; })},
      {"all of them", with([](FixtureOptions& o) {
         o.BigEndian = o.Developer = o.Compressed = o.PointsFirst = o.ShortHeader = true;
       })},
  };
  for (const Case& c : cases) {
    const LoadedCourse loaded = Load_Fit(Fixture_Fit(c.Options));
    ASSERT_TRUE(loaded.Loaded()) << c.What << ": " << Refusal_Of(loaded);
    EXPECT_EQ(loaded.Converted.Lines(), plain.Converted.Lines()) << c.What;
    EXPECT_EQ(loaded.Notes, plain.Notes) << c.What;
  }
}

TEST(FitReader, RecordsWithoutTimesAreTimedFromTheStartAndSpeedGiven) {
  FixtureOptions o;
  o.Timestamps = false;
  LoadOptions options;
  options.Start = Read_SerialTime("2025-07-01T06:00:00Z");
  options.SpeedKmh = 18;  // 5 m/s: 100 m in 20 s
  const LoadedCourse loaded = Load_Fit(Fixture_Fit(o), options);
  ASSERT_TRUE(loaded.Loaded()) << Refusal_Of(loaded);
  EXPECT_TRUE(Has_Note(loaded, "Times made from 2025-07-01T06:00:00Z at 18.0 km/h: the track's points have no times"));
  ASSERT_GT(loaded.Converted.Block_Count(), 0u);
  EXPECT_NEAR(loaded.Converted.Block(0).Time, *options.Start, 0.5 / 86400);
  EXPECT_EQ(Cues_Of(loaded).size(), 3u);  // placed by their distances
}

TEST(FitReader, AnActivityGivesItsPositionedRecordsAndChainedFilesTheFirstWithThem) {
  FixtureOptions ride;
  ride.FileType = 4;
  const LoadedCourse activity = Load_Fit(Fixture_Fit(ride));
  ASSERT_TRUE(activity.Loaded()) << Refusal_Of(activity);
  EXPECT_EQ(activity.TrackPointCount, 12);
  EXPECT_TRUE(Has_Note(activity, "of a FIT activity file"));
  EXPECT_TRUE(Cues_Of(activity).empty());

  FixtureOptions indoor = ride;
  indoor.Positions = false;
  const std::string course = Fixture_Fit(FixtureOptions());
  struct Case {
    const char* What;
    std::string Bytes;
    const char* Note;
  };
  const Case cases[] = {
      {"settings, then the course", test::Fixture_Settings() + course, "FIT file 2 of the chain read"},
      {"an indoor ride, then the course", Fixture_Fit(indoor) + course, "FIT file 2 of the chain read"},
      {"the course, then a ride", course + Fixture_Fit(ride), "Course made from the track \"Fixture Ride\""},
  };
  for (const Case& c : cases) {
    const LoadedCourse loaded = Load_Fit(c.Bytes);
    ASSERT_TRUE(loaded.Loaded()) << c.What << ": " << Refusal_Of(loaded);
    EXPECT_EQ(loaded.TrackPointCount, 12) << c.What;
    EXPECT_EQ(Cues_Of(loaded).size(), 3u) << c.What;
    EXPECT_TRUE(Has_Note(loaded, c.Note)) << c.What;
  }

  // A damaged file after the one read is left out, noted.
  std::string damaged = course + Fixture_Fit(ride);
  damaged[course.size() + 40] ^= 0x01;
  const LoadedCourse loaded = Load_Fit(damaged);
  ASSERT_TRUE(loaded.Loaded()) << Refusal_Of(loaded);
  EXPECT_TRUE(
      Has_Note(loaded, "A later FIT file of the chain left out, damaged at byte " + std::to_string(damaged.size() - 2)))
      << ::testing::PrintToString(loaded.Notes);
}

TEST(FitReader, ACoursePointStandsAtItsOwnDistanceOnACourseThatPassesItsPlaceTwice) {
  FixtureOptions o;
  o.Points = 20;
  o.OutAndBack = true;  // records 0-9 north, 10-19 back south over the same places
  // Record 14 stands where record 5 stood; its distance says it is the way back.
  const LoadedCourse loaded = Load_Fit(Fixture_Fit(o, {{14, 2, "Back"}}));
  ASSERT_TRUE(loaded.Loaded()) << Refusal_Of(loaded);
  const std::vector<Cue> cues = Cues_Of(loaded);
  ASSERT_EQ(cues.size(), 1u);
  // It takes the converted track's time at record 14, the way back (record 14 is 1,300 m
  // along, record 5 500 m), not the time at record 5's place on the way out.
  const ConvertedCourse& converted = loaded.Converted;
  std::size_t at = 0;
  for (std::size_t k = 0; k < converted.Block_Count(); ++k)
    if (std::abs(converted.Block(k).DistanceMeters - 1300) < std::abs(converted.Block(at).DistanceMeters - 1300))
      at = k;
  EXPECT_NEAR(converted.Block(at).DistanceMeters, 1300, 1);
  EXPECT_NEAR(cues[0].Time, converted.Block(at).Time, 1.5 / 86400);
  EXPECT_GT(cues[0].Time, Serial_Of(test::FixtureStart + 20u * 10));
}

TEST(FitReader, WhatIsNotASoundCourseIsRefusedWithWhereAndWhy) {
  FixtureOptions indoor;
  indoor.FileType = 4;
  indoor.Positions = false;
  const std::string good = Fixture_Fit(FixtureOptions());
  std::string records = good, header = good, message = good, size = good;
  records[60] ^= 0x10;  // a byte of the records: the file's check sum no longer matches
  header[13] ^= 0x01;   // the header's own check sum
  // The header's size of the records 7 bytes short: they end in the middle of the last
  // message, a course point of 52 bytes.
  const std::uint32_t shorter = static_cast<std::uint32_t>(good.size() - 16 - 7);
  for (int k = 0; k < 4; ++k) size[4 + k] = static_cast<char>((shorter >> (8 * k)) & 0xFF);
  const std::uint16_t sizeCrc = test::Fixture_Crc(size.substr(0, 12));  // the header sound
  size[12] = static_cast<char>(sizeCrc & 0xFF);
  size[13] = static_cast<char>(sizeCrc >> 8);
  message[14] = 0x0C;  // the first message a data message of a type never defined
  struct Case {
    const char* What;
    std::string Bytes;
    std::string Reason;
  };
  const Case cases[] = {
      {"an indoor ride", Fixture_Fit(indoor), "has no track point with a position: not a course to convert"},
      {"settings alone", test::Fixture_Settings(), "has no track point with a position: not a course to convert"},
      {"a changed byte", records,
       "damaged at byte " + std::to_string(good.size() - 2) + ": the file's check sum does not match its bytes"},
      {"a changed header", header, "damaged at byte 12: the header's check sum does not match"},
      {"an undefined message", message, "damaged at byte 14: a data message of local type 12 has no definition"},
      {"a header size that ends inside a message", size,
       "damaged at byte " + std::to_string(good.size() - 2 - 52) + ": a data message runs past the records"},
  };
  for (const Case& c : cases) {
    const LoadedCourse loaded = Load_Fit(c.Bytes);
    ASSERT_FALSE(loaded.Loaded()) << c.What;
    EXPECT_EQ(loaded.Refusal->line(), 0) << c.What;
    EXPECT_EQ(loaded.Refusal->path(), "ride.fit") << c.What;
    EXPECT_EQ(std::string(loaded.Refusal->reason()).substr(0, c.Reason.size()), c.Reason) << c.What;
  }
}

TEST(FitReader, EveryChangedByteIsRefusedAndEveryCutFileIsRefusedOrSalvagedUpToTheCut) {
  FixtureOptions o;
  o.Developer = o.Compressed = true;
  const std::string good = Fixture_Fit(o);
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const unsigned char flip : {0x01, 0x80}) {
      std::string bad = good;
      bad[at] = static_cast<char>(bad[at] ^ flip);
      const LoadedCourse loaded = Load_Fit(bad);
      EXPECT_FALSE(loaded.Loaded()) << "byte " << at << " ^ " << int(flip);
    }
  }
  // Cut anywhere after its header, a file is refused, saying where it ends and the size it
  // should have; salvaged, it gives at most the records before the cut, more the later it
  // is cut.
  LoadOptions salvage;
  salvage.Salvage = true;
  const int full = Load_Fit(good).TrackPointCount;
  int before = 0;
  for (std::size_t cut = 14; cut < good.size(); ++cut) {
    const LoadedCourse refused = Load_Fit(good.substr(0, cut));
    ASSERT_FALSE(refused.Loaded()) << cut;
    EXPECT_TRUE(refused.Salvageable) << cut;
    EXPECT_TRUE(std::string(refused.Refusal->reason()).starts_with("cut short at byte " + std::to_string(cut) + ": "))
        << refused.Refusal->reason();
    EXPECT_TRUE(std::string(refused.Refusal->reason()).ends_with("gives it " + std::to_string(good.size()) + " bytes"))
        << refused.Refusal->reason();
    const LoadedCourse loaded = Load_Fit(good.substr(0, cut), salvage);
    if (!loaded.Loaded()) {
      EXPECT_FALSE(loaded.Salvageable) << cut;
      EXPECT_FALSE(std::string(loaded.Refusal->reason()).empty()) << cut;
      EXPECT_EQ(before, 0) << cut;  // once records are read, a later cut reads them too
      continue;
    }
    EXPECT_LE(loaded.TrackPointCount, full) << cut;
    EXPECT_GE(loaded.TrackPointCount, before) << cut;
    before = loaded.TrackPointCount;
    EXPECT_TRUE(
        Has_Note(loaded, "The FIT file ends at byte " + std::to_string(cut) + ", before the end its header gives"))
        << cut;
  }
  // Cut after the last record (its check sum missing), salvaged, it keeps every one.
  const LoadedCourse nearly = Load_Fit(good.substr(0, good.size() - 2), salvage);
  ASSERT_TRUE(nearly.Loaded()) << Refusal_Of(nearly);
  EXPECT_EQ(nearly.TrackPointCount, full);
  // Salvage changes nothing for a whole file.
  const LoadedCourse whole = Load_Fit(good, salvage);
  ASSERT_TRUE(whole.Loaded()) << Refusal_Of(whole);
  EXPECT_EQ(whole.Converted.Lines(), Load_Fit(good).Converted.Lines());
  EXPECT_FALSE(Load_Fit(good).Salvageable);
}

TEST(FitReader, AFileCutShortOrAHeaderAloneIsRefusedInItsOwnWords) {
  const std::string good = Fixture_Fit(FixtureOptions());
  const std::string size = std::to_string(good.size());
  // A header whose records are none at all, complete with its check sum.
  const std::string empty = test::FixtureFile().Finish();
  ASSERT_EQ(empty.size(), 16u);
  LoadOptions salvage;
  salvage.Salvage = true;
  struct Case {
    const char* What;
    std::string Bytes;
    std::string Refused;   // without salvage
    std::string Salvaged;  // with it; empty: loaded
  };
  const Case cases[] = {
      {"half of it", good.substr(0, good.size() / 2),
       "cut short at byte " + std::to_string(good.size() / 2) + ": the file ends there, but its header gives it " +
           size + " bytes",
       ""},
      {"all but its check sum", good.substr(0, good.size() - 2),
       "cut short at byte " + std::to_string(good.size() - 2) + ": the file ends there, but its header gives it " +
           size + " bytes",
       ""},
      {"its header alone", good.substr(0, 14),
       "cut short at byte 14: nothing follows its header, which gives it " + size + " bytes",
       "is a FIT header with no records: not a course to convert"},
      {"a header with no records", empty, "is a FIT header with no records: not a course to convert",
       "is a FIT header with no records: not a course to convert"},
      {"a whole course, then one cut short", good + good.substr(0, 100),
       "cut short at byte " + std::to_string(good.size() + 100) + ": the file ends there, but its header gives it " +
           std::to_string(2 * good.size()) + " bytes",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse refused = Load_Fit(c.Bytes);
    ASSERT_FALSE(refused.Loaded());
    EXPECT_EQ(refused.Refusal->reason(), c.Refused);
    EXPECT_EQ(refused.Refusal->line(), 0);
    const LoadedCourse salvaged = Load_Fit(c.Bytes, salvage);
    if (c.Salvaged.empty()) {
      ASSERT_TRUE(salvaged.Loaded()) << Refusal_Of(salvaged);
      EXPECT_GT(salvaged.TrackPointCount, 0);
    } else {
      ASSERT_FALSE(salvaged.Loaded());
      EXPECT_EQ(salvaged.Refusal->reason(), c.Salvaged);
    }
  }
}

TEST(FitPointTypes, TrainingCenterNamesAreFitTypesByNameAndBack) {
  const char* names[] = {"Generic",      "Summit",       "Valley",        "Water",     "Food",         "Danger",
                         "Left",         "Right",        "Straight",      "First Aid", "4th Category", "3rd Category",
                         "2nd Category", "1st Category", "Hors Category", "Sprint"};
  for (std::uint8_t k = 0; k < 16; ++k) {
    EXPECT_EQ(Fit_CoursePointType(names[k]), k) << names[k];
    EXPECT_EQ(Training_CenterPointType(k), names[k]);
  }
  EXPECT_EQ(Fit_CoursePointType("  first aid "), 9);
  EXPECT_EQ(Fit_CoursePointType("Campsite"), 27);
  EXPECT_EQ(Fit_CoursePointType("No Such Type"), std::nullopt);
  EXPECT_EQ(Fit_CoursePointType(""), std::nullopt);
  // FIT's newer types: the name the course keeps (FIT's, read back to its number, also as
  // FIT's profile spells it), the nearest Training Center type, the basic type (0-16).
  struct Newer {
    std::uint8_t Type;
    const char *Kept, *Profile, *TrainingCenter;
    std::uint8_t Basic;
  };
  const Newer newer[] = {
      {16, "Left Fork", "left_fork", "Left", 16},
      {17, "Right Fork", "right_fork", "Right", 7},
      {18, "Middle Fork", "middle_fork", "Straight", 8},
      {19, "Slight Left", "slight_left", "Left", 6},
      {20, "Sharp Left", "sharp_left", "Left", 6},
      {21, "Slight Right", "slight_right", "Right", 7},
      {22, "Sharp Right", "sharp_right", "Right", 7},
      {23, "U Turn", "u_turn", "Generic", 0},
      {24, "Segment Start", "segment_start", "Sprint", 15},
      {25, "Segment End", "segment_end", "Generic", 0},
      {27, "Campsite", "campsite", "Generic", 0},
      {28, "Aid Station", "aid_station", "First Aid", 9},
      {29, "Rest Area", "rest_area", "Generic", 0},
      {33, "Sports Drink", "sports_drink", "Water", 3},
      {46, "Obstacle", "obstacle", "Danger", 5},
      {53, "Info", "info", "Generic", 0},
  };
  for (const Newer& n : newer) {
    SCOPED_TRACE(int(n.Type));
    EXPECT_EQ(Fit_PointTypeName(n.Type), n.Kept);
    EXPECT_EQ(Fit_CoursePointType(n.Kept), n.Type);
    EXPECT_EQ(Fit_CoursePointType(n.Profile), n.Type);
    EXPECT_EQ(Training_CenterPointType(n.Type), n.TrainingCenter);
    EXPECT_EQ(Basic_FitType(n.Type), n.Basic);
  }
  for (std::uint8_t k = 0; k <= HighestBasicFitType; ++k) EXPECT_EQ(Basic_FitType(k), k);
  // Numbers FIT does not name are generic.
  for (const std::uint8_t unnamed : {std::uint8_t{26}, std::uint8_t{54}, std::uint8_t{255}}) {
    EXPECT_EQ(Fit_PointTypeName(unnamed), "Generic");
    EXPECT_EQ(Training_CenterPointType(unnamed), "Generic");
  }
}

TEST(FitCodec, TheCheckSumIsCrc16Arc) {
  EXPECT_EQ(fit::Crc16(std::string_view("123456789")), 0xBB3D);
  EXPECT_EQ(fit::Crc16(std::string_view("")), 0);
  const std::string text = "a FIT file's bytes";
  EXPECT_EQ(fit::Crc16(text), test::Fixture_Crc(text));
  EXPECT_EQ(fit::Crc16(text.substr(7), fit::Crc16(text.substr(0, 7))), fit::Crc16(text));
  // Eight bytes are summed at once: every length and start around that, every byte value,
  // against the sum bit by bit.
  std::string bytes;
  for (int k = 0; k < 300; ++k) bytes.push_back(static_cast<char>((k * 97 + 13) % 256));
  for (std::size_t from = 0; from < 9; ++from)
    for (std::size_t length = 0; length + from <= bytes.size(); length += length < 40 ? 1 : 37) {
      const std::string_view part = std::string_view(bytes).substr(from, length);
      EXPECT_EQ(fit::Crc16(part, 0x1234), test::Fixture_Crc(part, 0x1234)) << from << " " << length;
    }
}

TEST(FitCodec, FieldValuesInEitherByteOrderAndTheirInvalidValues) {
  struct Case {
    fit::BaseType Type;
    std::vector<unsigned char> Bytes;
    bool Big;
    std::optional<std::uint64_t> Unsigned;
    std::optional<std::int64_t> Signed;
  };
  using B = fit::BaseType;
  const Case cases[] = {
      {B::Uint16, {0x34, 0x12}, false, 0x1234, 0x1234},
      {B::Uint16, {0x12, 0x34}, true, 0x1234, 0x1234},
      {B::Uint16, {0xFF, 0xFF}, false, std::nullopt, std::nullopt},
      {B::Sint32, {0xFE, 0xFF, 0xFF, 0xFF}, false, std::nullopt, -2},
      {B::Sint32, {0x7F, 0xFF, 0xFF, 0xFF}, true, std::nullopt, std::nullopt},
      {B::Uint32z, {0, 0, 0, 0}, false, std::nullopt, std::nullopt},
      {B::Uint32z, {1, 0, 0, 0}, false, 1, 1},
      {B::Enum, {0xFF}, false, std::nullopt, std::nullopt},
      {B::Uint32, {1, 2, 3}, false, std::nullopt, std::nullopt},  // not a whole value
      {B::String, {'a', 0}, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    fit::FieldValue value;
    value.Type = c.Type;
    value.BigEndian = c.Big;
    value.Bytes = std::as_bytes(std::span(c.Bytes.data(), c.Bytes.size()));
    EXPECT_EQ(value.Unsigned(), c.Unsigned) << int(c.Type) << " " << c.Big;
    EXPECT_EQ(value.Signed(), c.Signed) << int(c.Type) << " " << c.Big;
  }
}

TEST(FitCodec, WhatTheEncoderWritesWalksBack) {
  fit::FitEncoder out;
  const fit::FieldDefinition fields[] = {
      {253, 4, fit::BaseType::Uint32}, {0, 4, fit::BaseType::Sint32}, {6, 8, fit::BaseType::String}};
  out.Define(3, 20, fields);
  for (std::uint32_t k = 0; k < 3; ++k) {
    out.Begin(3);
    out.Put_Uint32(1000 + k);
    out.Put_Sint32(-static_cast<std::int32_t>(k));
    out.Put_String("longer than eight", 8);
  }
  const std::string file = out.Finish();
  std::vector<std::uint64_t> times;
  std::vector<std::int64_t> values;
  std::vector<std::string> texts;
  const fit::FitWalk walk = fit::Walk_FitFile(std::as_bytes(std::span(file.data(), file.size())),
                                              [&](std::size_t, const fit::DataMessage& m) {
                                                EXPECT_EQ(m.Global, 20);
                                                times.push_back(m.Field(253)->Unsigned().value_or(0));
                                                values.push_back(m.Field(0)->Signed().value_or(99));
                                                texts.emplace_back(m.Field(6)->Text());
                                              });
  ASSERT_TRUE(walk.IsFit);
  ASSERT_EQ(walk.Files.size(), 1u);
  EXPECT_TRUE(walk.Files[0].Complete);
  EXPECT_EQ(times, (std::vector<std::uint64_t>{1000, 1001, 1002}));
  EXPECT_EQ(values, (std::vector<std::int64_t>{0, -1, -2}));
  EXPECT_EQ(texts, (std::vector<std::string>(3, "longer ")));
  EXPECT_EQ(test::Fixture_Crc(file), 0);  // a file and its check sum check to zero
}

}  // namespace
}  // namespace korvelin
