// The Training Center output's forms of a course's points: names shortened to 10 characters
// keeping their telling words (entities decoded first, escaped after), distinct, in ASCII;
// FIT's newer types as their nearest; the course's name cut to 15; a course whose names and
// types fit keeps its lines; the FIT output still has the whole names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/Load.h"
#include "convert/TrainingCenterForms.h"
#include "course/Services.h"
#include "course/TagAccess.h"
#include "format/fit/FitCourseWriter.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The values of Tag in the lines of Converted as the Training Center output writes them
// (Written) or as the course keeps them.
std::vector<std::string> Values_Of(const ConvertedCourse& Converted, std::string_view Tag, bool Written) {
  const std::string open = "<" + std::string(Tag) + ">", close = "</" + std::string(Tag) + ">";
  std::vector<std::string> values;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k) {
      const std::string_view line = Written ? Converted.Source_Line(k) : Converted.Kept_Line(k);
      if (Contains_NoCase(line, open)) values.emplace_back(Get_TagValue(line, open, close));
    }
  }
  return values;
}

// A Training Center course with these course points, their types in order.
std::string Course_With(const std::vector<std::string>& Names, const std::vector<std::string>& Types,
                        const std::string& Name = "Ride") {
  test::RideOptions ride;
  ride.Name = Name;
  for (std::size_t k = 0; k < Names.size(); ++k) ride.Cues.push_back({Names[k], 200.0 + 300.0 * double(k)});
  std::string text = test::Ride_Course(ride);
  std::size_t at = 0;
  for (const std::string& type : Types) {
    at = text.find("<PointType>Generic</PointType>", at);
    if (at == std::string::npos) break;
    text.replace(at, 30, "<PointType>" + type + "</PointType>");
    at += 1;
  }
  return text;
}

TEST(TrainingCenterForms, ACourseWhoseNamesAndTypesFitKeepsItsLines) {
  NullServices services;
  const LoadedCourse loaded =
      Load_CourseBytes(Course_With({"Bridge", "Hill", "Water"}, {"Generic", "Summit", "Water"}), "a.crs", services);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_EQ(Values_Of(loaded.Converted, "Name", true), Values_Of(loaded.Converted, "Name", false));
  EXPECT_EQ(Values_Of(loaded.Converted, "PointType", true), Values_Of(loaded.Converted, "PointType", false));
}

TEST(TrainingCenterForms, LongNamesAndNewerTypesGetTheTrainingCentersForms) {
  NullServices services;
  const std::vector<std::string> names = {"Pied de Col de Braus",
                                          "Col de Braus",
                                          "Main Rest 1 (28,24 km)",
                                          "Rest Stop 1 (11,3 km)",
                                          "Caf\xC3\xA9 &amp; B\xC3\xA4"
                                          "ckerei",
                                          "Water",
                                          "Water",
                                          ""};
  const std::vector<std::string> types = {"Generic", "Summit",      "Rest Area", "rest_area",
                                          "Food",    "Sharp Right", "Water",     "Bogus"};
  const LoadedCourse loaded =
      Load_CourseBytes(Course_With(names, types, "Tour du L\xC3\xA9man et Gen\xC3\xA8ve"), "a.crs", services);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  // The course keeps them whole.
  std::vector<std::string> kept = Values_Of(loaded.Converted, "Name", false);
  ASSERT_EQ(kept.size(), names.size() + 1);
  EXPECT_EQ(kept[0], "Tour du L\xC3\xA9man et Gen\xC3\xA8ve");
  EXPECT_EQ(std::vector<std::string>(kept.begin() + 1, kept.end()), names);
  // Training Center's: cut on the decoded text, in ASCII, escaped again; distinct; none empty.
  EXPECT_THAT(Values_Of(loaded.Converted, "Name", true),
              ElementsAre("Tour du L\xC3\xA9man e", "Pied Braus", "Col Braus", "Main 1", "Rest 1", "Cafe Backe",
                          "Water", "Water 2", "Point"));
  // FIT's newer types as their nearest; a text that names no type stays as it is.
  EXPECT_THAT(Values_Of(loaded.Converted, "PointType", true),
              ElementsAre("Generic", "Summit", "Generic", "Generic", "Food", "Right", "Water", "Bogus"));
  EXPECT_THAT(Values_Of(loaded.Converted, "PointType", false), ElementsAreArray(types));
  // The FIT output names them from the whole names, within its 15 bytes.
  std::vector<std::string> decoded = names;
  decoded[4] =
      "Caf\xC3\xA9 & B\xC3\xA4"
      "ckerei";
  EXPECT_THAT(Fit_PointNames(decoded), ElementsAre("Pied Col Braus", "Col de Braus", "Main Rest 1", "Rest Stop 1",
                                                   "Caf\xC3\xA9 B\xC3\xA4"
                                                   "ckerei",
                                                   "Water", "Water 2", "Point"));
}

// The forms are given to the lines made by a pass and to lines another pass replaced (a
// planner's col typed as a climb's top): each line as the course keeps it is the one it had
// just before, the output's form replaces it for the Training Center output alone.
TEST(TrainingCenterForms, MadeAndReplacedLinesKeepTheirTextBeforeTheForm) {
  NullServices services;
  LoadedCourse loaded = Load_CourseBytes(Course_With({"Col de la Bonette"}, {"Generic"}), "a.crs", services);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  ConvertedCourse converted = loaded.Converted;
  std::size_t type = 0, close = 0;
  for (const ConvertedCourse::Piece& piece : converted.Pieces())
    if (!piece.Blocks)
      for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k) {
        if (Contains_NoCase(converted.Source_Line(k), "<PointType>")) type = k;
        if (Contains_NoCase(converted.Source_Line(k), "</Course>")) close = piece.FirstLine + (k - piece.First);
      }
  ASSERT_GT(type, 0u);
  converted.Replace_SourceLine(type, "<PointType>Hors Category</PointType>");
  ASSERT_TRUE(converted.Insert_MadeLines(
      close, {"<CoursePoint>", "<Name>Sharp right</Name>", "<PointType>Sharp Right</PointType>", "</CoursePoint>"}));
  const std::size_t made = converted.Source().Line_Count();
  Use_TrainingCenterForms(converted);
  EXPECT_EQ(converted.Kept_Line(type), "<PointType>Hors Category</PointType>");
  EXPECT_EQ(converted.Source_Line(type), "<PointType>Hors Category</PointType>");
  EXPECT_EQ(converted.Kept_Line(made + 1), "<Name>Sharp right</Name>");
  EXPECT_EQ(converted.Source_Line(made + 1), "<Name>Sharp rt</Name>");
  EXPECT_EQ(converted.Kept_Line(made + 2), "<PointType>Sharp Right</PointType>");
  EXPECT_EQ(converted.Source_Line(made + 2), "<PointType>Right</PointType>");
  // Given again, the forms come from the kept text, not from the forms given before.
  Use_TrainingCenterForms(converted);
  EXPECT_EQ(converted.Kept_Line(made + 1), "<Name>Sharp right</Name>");
  EXPECT_EQ(converted.Source_Line(made + 2), "<PointType>Right</PointType>");
  EXPECT_THAT(Values_Of(converted, "Name", false), ::testing::Contains("Col de la Bonette"));
}

}  // namespace
}  // namespace korvelin
