// Names and texts brought into a course from another format: one clean line of UTF-8, cut
// on character boundaries, accented letters in ASCII, numbered to be unique, escaped.
#include "convert/CourseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelin {
namespace {

using ::testing::ElementsAre;

TEST(CourseNames, CleanTextIsOneLineOfValidUtf8) {
  struct Case {
    std::string Text, Clean;
  };
  const Case cases[] = {
      {"  Water \t stop\r\n ", "Water stop"},
      {"line\none", "line one"},
      {"bell\a and\x7f delete", "bell and delete"},
      {"C1 \xC2\x85next", "C1 next"},                     // U+0085, a control character
      {"cut \xC3", "cut ?"},                              // a character cut off at the end
      {"lone \x80 continuation", "lone ? continuation"},  // a byte that starts nothing
      {"overlong \xC0\xAF slash", "overlong ?? slash"},
      {"surrogate \xED\xA0\x80 half", "surrogate ??? half"},
      {"not \xEF\xBF\xBE a character", "not a character"},  // U+FFFE
      {"Z\xC3\xBCrich \xF0\x9F\x9A\xB2", "Z\xC3\xBCrich \xF0\x9F\x9A\xB2"},
      {"", ""},
      {" \t\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Clean_Text(c.Text), c.Clean) << c.Text;
}

TEST(CourseNames, CutsCountCharactersNotBytes) {
  struct Case {
    std::string Text;
    std::size_t Limit;
    std::string Cut;
    std::size_t Characters;  // of Text
  };
  const Case cases[] = {
      {"Zürich", 2, "Zü", 6},
      {"Zürich", 6, "Zürich", 6},
      {"Zürich", 20, "Zürich", 6},
      {"Tour de Suisse 2025", 15, "Tour de Suisse", 19},  // the blank it ends on goes
      {"日本の道", 3, "日本の", 4},
      {"Rad \xF0\x9F\x9A\xB2 Tour", 5, "Rad \xF0\x9F\x9A\xB2", 10},
      {"", 10, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cut_ToCharacters(c.Text, c.Limit), c.Cut) << c.Text;
    EXPECT_EQ(Character_Count(c.Text), c.Characters) << c.Text;
  }
}

TEST(CourseNames, AccentedLettersFoldToAscii) {
  struct Case {
    std::string Text, Folded;
  };
  const Case cases[] = {
      {"Zürich Höngg", "Zurich Hongg"},
      {"Straße", "Strasse"},
      {"Ærøskøbing", "AEroskobing"},
      {"Łódź", "Lodz"},
      {"Škoda Čeština Ŕ", "Skoda Cestina R"},
      {"Œuvre Ĳssel", "OEuvre IJssel"},
      {"Þingvellir", "THingvellir"},
      {"Brașov Constanța", "Brasov Constanta"},
      {"Zu\xCC\x88rich", "Zurich"},  // u and a combining diaeresis
      {"2 × 3 ÷ 4", "2 × 3 ÷ 4"},    // signs, not letters
      {"東京 ΑΘΗΝΑ", "東京 ΑΘΗΝΑ"},
      {"plain ASCII", "plain ASCII"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fold_ToAscii(c.Text), c.Folded) << c.Text;
}

TEST(CourseNames, RepeatedNamesAreNumberedWithinTheLimit) {
  struct Case {
    const char* What;
    std::vector<std::string> Given;
    std::vector<std::string> Taken;
  };
  const std::vector<Case> cases = {
      {"short", {"Water", "Water", "Food", "Water"}, {"Water", "Water 2", "Food", "Water 3"}},
      {"ASCII case ignored", {"Water", "WATER", "water"}, {"Water", "WATER 2", "water 3"}},
      {"cut to the limit", {"Waterfalls!", "Waterfalls!"}, {"Waterfalls", "Waterfal 2"}},
      {"cut before a blank", {"Col des Mosses", "Col des Mosses"}, {"Col des Mo", "Col des 2"}},
      {"a number that is taken", {"Water", "Water 2", "Water"}, {"Water", "Water 2", "Water 3"}},
      {"the number beyond nine",
       std::vector<std::string>(11, "Hill"),
       {"Hill", "Hill 2", "Hill 3", "Hill 4", "Hill 5", "Hill 6", "Hill 7", "Hill 8", "Hill 9", "Hill 10", "Hill 11"}},
      {"long and beyond nine",
       std::vector<std::string>(10, "Checkpoint"),
       {"Checkpoint", "Checkpoi 2", "Checkpoi 3", "Checkpoi 4", "Checkpoi 5", "Checkpoi 6", "Checkpoi 7", "Checkpoi 8",
        "Checkpoi 9", "Checkpo 10"}},
      {"characters, not bytes", {"Höngg über", "Höngg über"}, {"Höngg über", "Höngg üb 2"}},
      {"none", {"", ""}, {"Point", "Point 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    UniqueNames names;
    std::vector<std::string> taken;
    for (const std::string& name : c.Given) taken.push_back(names.Take(name, CoursePointNameLimit));
    EXPECT_EQ(taken, c.Taken);
    for (const std::string& name : taken) EXPECT_LE(Character_Count(name), CoursePointNameLimit) << name;
  }
}

// Names that differ but would be cut to 10 characters alike keep the words that tell them
// apart, before any numbering.
TEST(CourseNames, NamesCutAlikeKeepTheWordsThatTellThemApart) {
  struct Case {
    const char* What;
    std::vector<std::string> Names, Told;
  };
  const std::vector<Case> cases = {
      {"two cols",
       {"Col de la Colmiane", "Col de la Couillole", "Col de Turini"},
       {"Colmiane", "Couillole", "Col de Tur"}},
      {"the shared words first where all of it fits",
       {"Water 1 km", "Water 5 km", "Water"},
       {"Water 1 km", "Water 5 km", "Water"}},
      {"long shared words", {"Ravitaillement Nord", "Ravitaillement Sud"}, {"Nord", "Sud"}},
      {"the same name twice is left to the numbering", {"Water", "WATER", "Water"}, {"Water", "WATER", "Water"}},
      {"the same words in another order", {"Pont du Roc Neuf", "Pont du Neuf Roc"}, {"Pont du Ro", "Pont du Ne"}},
      {"names that are not cut alike stay cut",
       {"Sommet du Col de la Forclaz", "Zurich Hongg"},
       {"Sommet du", "Zurich Hon"}},
      {"a telling word longer than the limit",
       {"Aussichtspunkt Hohenzollernblick", "Aussichtspunkt Rheinfall"},
       {"Hohenzolle", "Rheinfall"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Telling_Names(c.Names, CoursePointNameLimit), c.Told) << c.What;

  // Then numbered where they are still alike.
  UniqueNames unique;
  std::vector<std::string> numbered;
  for (const std::string& name :
       Telling_Names({"Col de la Colmiane", "Col de la Couillole", "Col de la Colmiane"}, CoursePointNameLimit))
    numbered.push_back(unique.Take(name, CoursePointNameLimit));
  EXPECT_THAT(numbered, ElementsAre("Colmiane", "Couillole", "Colmiane 2"));
}

}  // namespace
}  // namespace korvelin
