// Characters that XML does not allow (NUL and the other C0 controls but tab, LF and CR,
// U+FFFE, U+FFFF) in a text course: refused at the line of the first one, through the load
// and through korvelin-convert (exit 1, one line, nothing written), while tab, CR and the
// NUL bytes that UTF-16 text is made of still pass, and binary data stays "is not text".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Load.h"
#include "course/CourseText.h"
#include "support/ChildProcess.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

// The ride with Insert put in place of the first Marker, or before everything for an empty
// Marker; Line is set to the 1-based line where Insert starts.
std::string Ride_With(std::string_view Marker, std::string_view Insert, long long& Line) {
  std::string text = test::Ride_Course();
  const std::size_t at = Marker.empty() ? 0 : text.find(Marker);
  EXPECT_NE(at, std::string::npos) << Marker;
  text.replace(at, Marker.size(), Insert);
  Line = 1 + static_cast<long long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  return text;
}

// Narrow text as UTF-16 little-endian with its byte order mark (ASCII and controls only).
std::string Utf16(std::string_view Text) {
  std::string wide = "\xFF\xFE";
  for (const char c : Text) wide.append({c, '\0'});
  return wide;
}

struct CharacterCase {
  const char* Name;
  std::string_view Marker;  // what the character replaces ("" to put it first)
  std::string_view Insert;
  const char* Code;  // "U+0000" for a refusal, nullptr for a course that converts
  bool Wide = false;
};

const std::vector<CharacterCase>& Character_Cases() {
  using namespace std::string_view_literals;
  static const std::vector<CharacterCase> cases = {
      {"NUL bytes before the course", "", "\0\0\0\0"sv, "U+0000"},
      {"a NUL inside the name", "<Name>Ride", "<Name>Ri\0de"sv, "U+0000"},
      {"a NUL inside a value", "<AltitudeMeters>4", "<AltitudeMeters>4\0"sv, "U+0000"},
      {"a NUL after the course", "</TrainingCenterDatabase>", "</TrainingCenterDatabase>\0"sv, "U+0000"},
      {"a vertical tab inside the name", "<Name>Ride", "<Name>Ri\vde", "U+000B"},
      {"an escape byte inside the name", "<Name>Ride",
       "<Name>Ri\x1B"
       "de",
       "U+001B"},
      {"a unit separator in a time", "<Time>", "<Time>\x1F", "U+001F"},
      {"U+FFFE inside the name", "<Name>Ride",
       "<Name>Ri\xEF\xBF\xBE"
       "de",
       "U+FFFE"},
      {"U+FFFF inside the name", "<Name>Ride",
       "<Name>Ri\xEF\xBF\xBF"
       "de",
       "U+FFFF"},
      {"a tab and a lone CR pass", "<Name>Ride</Name>", "<Name>Ri\tde</Name>\r", nullptr},
      {"U+FFFD and U+FEFF (allowed) pass", "<Name>Ride",
       "<Name>Ri\xEF\xBF\xBD\xEF\xBB\xBF"
       "de",
       nullptr},
      {"UTF-16 text (NUL bytes, no NUL character) passes", "<Name>Ride", "<Name>Ride", nullptr, true},
      {"UTF-16 text with U+0001 inside the name", "<Name>Ride",
       "<Name>Ri\x01"
       "de",
       "U+0001", true},
      {"UTF-16 text with U+0000 inside the name", "<Name>Ride", "<Name>Ri\0de"sv, "U+0000", true},
  };
  return cases;
}

TEST(ForbiddenCharacters, TheLoadRefusesThemAtTheirLine) {
  for (const CharacterCase& c : Character_Cases()) {
    SCOPED_TRACE(c.Name);
    long long line = 0;
    std::string text = Ride_With(c.Marker, c.Insert, line);
    if (c.Wide) text = Utf16(text);
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(text, "Ride.crs", services);
    if (c.Code == nullptr) {
      EXPECT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
      continue;
    }
    ASSERT_FALSE(loaded.Loaded());
    EXPECT_EQ(loaded.Refusal->line(), line);
    EXPECT_EQ(loaded.Refusal->reason(), std::string("the character ") + c.Code + " is not allowed in XML");
  }
}

TEST(ForbiddenCharacters, TheProgramRefusesThemWritingNothing) {
  for (const CharacterCase& c : Character_Cases()) {
    SCOPED_TRACE(c.Name);
    long long line = 0;
    std::string text = Ride_With(c.Marker, c.Insert, line);
    if (c.Wide) text = Utf16(text);
    test::TempFolder folder, logs;
    const std::string course = folder.Write("Ride.crs", text);
    const test::ChildOutcome run = test::Run_Child(KORVELIN_CONVERT_PROGRAM, {"--quiet", course}, logs.path());
    ASSERT_EQ(run.Abnormal, "");
    if (c.Code == nullptr) {
      EXPECT_EQ(run.Exit, 0) << run.Err;
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Ride(conv).crs", "Ride.crs"}));
      const std::string written = test::Read_Bytes(folder.path() / "Ride(conv).crs");
      EXPECT_EQ(written.find('\0'), std::string::npos);
      continue;
    }
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err,
              course + ": line " + std::to_string(line) + ": the character " + c.Code + " is not allowed in XML\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Ride.crs"}) << "nothing written";
  }
}

TEST(ForbiddenCharacters, BinaryDataIsStillNotText) {
  // NUL bytes and controls, no markup: the refusal of binary data, not of a character.
  std::string bytes(4096, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 7 % 64);
  NullServices services;
  const LoadedCourse loaded = Load_CourseBytes(bytes, "photo.crs", services);
  ASSERT_FALSE(loaded.Loaded());
  EXPECT_EQ(std::string(loaded.Refusal->what()), "is not text: not a course to convert");
  // The same bytes before a course with track points are a course holding NUL bytes.
  long long line = 0;
  const std::string course = Ride_With("", bytes, line);
  const LoadedCourse refused = Load_CourseBytes(course, "Ride.crs", services);
  ASSERT_FALSE(refused.Loaded());
  EXPECT_EQ(refused.Refusal->line(), 1);
  EXPECT_EQ(refused.Refusal->reason(), "the character U+0000 is not allowed in XML");
}

TEST(ForbiddenCharacters, GpxHoldingOneIsRefusedToo) {
  std::string gpx = test::Read_Bytes(test::Data_File("hand-route.gpx"));
  const std::size_t at = gpx.find("<name>");
  ASSERT_NE(at, std::string::npos);
  gpx.insert(at + 6, std::string_view("\0", 1));
  const long long line =
      1 + static_cast<long long>(std::count(gpx.begin(), gpx.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  NullServices services;
  const LoadedCourse loaded = Load_CourseBytes(gpx, "route.gpx", services);
  ASSERT_FALSE(loaded.Loaded());
  EXPECT_EQ(std::string(loaded.Refusal->what()),
            "line " + std::to_string(line) + ": the character U+0000 is not allowed in XML");
}

}  // namespace
}  // namespace korvelin
