// Names and texts brought into a course from another format: one clean line of UTF-8, cut
// on character boundaries, accented letters in ASCII, numbered to be unique, escaped.
#include "course/CourseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "course/TagAccess.h"
#include "course/Utf8.h"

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
      {"a number taken between",
       {"Left", "Left", "Left 3", "Left", "Left"},
       {"Left", "Left 2", "Left 3", "Left 4", "Left 5"}},
      {"case apart, numbered as one",
       {"Left", "left", "Left", "LEFT 4", "left"},
       {"Left", "left 2", "Left 3", "LEFT 4", "left 5"}},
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

// Names that differ but would be shortened to 10 characters alike keep the words that tell
// them apart, before any numbering.
TEST(CourseNames, NamesCutAlikeKeepTheWordsThatTellThemApart) {
  struct Case {
    const char* What;
    std::vector<std::string> Names, Told;
  };
  const std::vector<Case> cases = {
      {"two cols and a third",
       {"Col de la Colmiane", "Col de la Couillole", "Col de Turini"},
       {"Col Colmia", "Col Couill", "Col Turini"}},
      {"the shared words first where all of it fits",
       {"Water 1 km", "Water 5 km", "Water"},
       {"Water 1 km", "Water 5 km", "Water"}},
      {"long shared words", {"Ravitaillement Nord", "Ravitaillement Sud"}, {"Ravit Nord", "Ravita Sud"}},
      {"the same name twice is left to the numbering", {"Water", "WATER", "Water"}, {"Water", "WATER", "Water"}},
      {"the same words in another order", {"Pont du Roc Neuf", "Pont du Neuf Roc"}, {"Pont Neuf", "Pont Roc"}},
      {"cut alike, told apart by their last words",
       {"Aussichtspunkt Hohenzollernblick", "Aussichtspunkt Rheinfall"},
       {"Aussi Hohe", "Aussi Rhei"}},
      // BRouter's rests: a word tells them apart, not only their distances.
      {"BRouter's rests", {"Main Rest 1 (28,24 km)", "Rest Stop 1 (11,3 km)"}, {"Main 1", "Rest 1"}},
      // The foot of a col and the col keep the col's name.
      {"a col and its foot", {"Pied de Col de Braus", "Col de Braus"}, {"Pied Braus", "Col Braus"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Telling_Names(c.Names, CoursePointNameLimit), c.Told) << c.What;

  // Then numbered where they are still alike.
  EXPECT_THAT(Unit_Names({"Col de la Colmiane", "Col de la Couillole", "Col de la Colmiane", ""}, CoursePointNameLimit),
              ElementsAre("Col Colmia", "Col Couill", "Col Colm 2", "Point"));
  // Alike in the 15 bytes of FIT too: the inner word goes, the longest is shortened.
  EXPECT_THAT(
      Unit_Names({"Ravitaillement Nord 12", "Ravitaillement Nord 13", "Ravitaillement Nord 12"}, 15, LimitUnit::Bytes),
      ElementsAre("Ravitailleme 12", "Ravitailleme 13", "Ravitailleme 2"));
}

// Real names, from the shared courses and the planners' GPX fixtures, and as the issue's
// riders gave them: what a Training Center unit (10 characters, accents folded to ASCII)
// and a FIT one (15 bytes of UTF-8) show. Whole where they fit; else the bracketed
// distance, the articles and prepositions, the inner words go, and the longest words are
// shortened from their ends.
TEST(CourseNames, RealNamesShortenedForEachUnit) {
  struct Case {
    const char* Name;
    const char* TrainingCenter;  // 10 characters, folded
    const char* Fit;             // 15 bytes
  };
  const Case cases[] = {
      {"Test CP Reading", "Test Readi", "Test CP Reading"},
      {"Tp 1st", "Tp 1st", "Tp 1st"},
      {"Fontaine de Saint-Martin", "Fonta Sain", "Fontain Saint-M"},
      {"Auberge du Col", "Auberg Col", "Auberge du Col"},
      {"Col de la Colmiane", "Col Colmia", "Col Colmiane"},
      {"Poste de secours", "Poste seco", "Poste secours"},
      {"Mont\xC3\xA9"
       "e de la Couillole",
       "Monte Coui",
       "Mont\xC3\xA9"
       "e Couillo"},
      {"Col de la Couillole", "Col Couill", "Col Couillole"},
      {"Descente raide", "Desce raid", "Descente raide"},
      {"Belv\xC3\xA9"
       "d\xC3\xA8re",
       "Belvedere",
       "Belv\xC3\xA9"
       "d\xC3\xA8re"},
      {"Lantosque Turini", "Lanto Turi", "Lantosqu Turini"},
      {"Uetliberg Felsenegg", "Uetli Fels", "Uetlibe Felsene"},
      {"Greifensee", "Greifensee", "Greifensee"},
      {"Bif D70", "Bif D70", "Bif D70"},
      {"Sommet du Col de la Forclaz", "Somme Forc", "Sommet Forclaz"},
      {"Z\xC3\xBCrich H\xC3\xB6ngg", "Zuric Hong", "Z\xC3\xBCrich H\xC3\xB6ngg"},
      {"Caf\xC3\xA9 & B\xC3\xA4"
       "ckerei",
       "Cafe Backe",
       "Caf\xC3\xA9 B\xC3\xA4"
       "ckerei"},
      {"\xC3\x98resund bro", "Oresun bro", "\xC3\x98resund bro"},
      {"Stra\xC3\x9F"
       "e",
       "Strasse",
       "Stra\xC3\x9F"
       "e"},
      {"Main Rest 1 (28,24 km)", "Main 1", "Main Rest 1"},
      {"Rest Stop 1 (11,3 km)", "Rest 1", "Rest Stop 1"},
      {"Pied de Col de Braus", "Pied Braus", "Pied Col Braus"},
      {"Col de Braus", "Col Braus", "Col de Braus"},
      {"Turn left onto Oak Ave.", "Turn Ave.", "Turn Oak Ave."},
      {"Caf\xC3\xA9 Z\xC3\xBCrich am See", "Cafe See", "Caf\xC3\xA9 See"},
      {"Bahnhofstrasse links", "Bahnhof li", "Bahnhofstras li"},
      // The sides of a turn as units write them short, where the name must be cut.
      {"Sharp right", "Sharp rt", "Sharp right"},
      {"Slight left", "Slight lt", "Slight left"},
      {"Slight right", "Slight rt", "Slight right"},
      {"Right", "Right", "Right"},
      {"Scharf rechts", "Scharf re", "Scharf rechts"},
      {"Leicht links", "Leicht li", "Leicht links"},
      // Brackets without a digit are words like any other.
      {"The Top (summit)", "Top (summi", "Top (summit)"},
      {"Aussichtspunktrheinfallblick", "Aussichtsp", "Aussichtspunktr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string tcx = Shortened_Name(Fold_ToAscii(c.Name), CoursePointNameLimit);
    const std::string fit = Shortened_Name(c.Name, 15, LimitUnit::Bytes);
    EXPECT_EQ(tcx, c.TrainingCenter);
    EXPECT_EQ(fit, c.Fit);
    EXPECT_LE(Character_Count(tcx), CoursePointNameLimit);
    EXPECT_LE(fit.size(), 15u);
    EXPECT_TRUE(Is_ValidUtf8(fit));
  }
  // A cut in bytes never splits a character: "ü" (2 bytes) does not fit in the 15th byte.
  EXPECT_EQ(Cut_To("Aussichtspunkt\xC3\xBC", 15, LimitUnit::Bytes), "Aussichtspunkt");
  EXPECT_EQ(Cut_To("Aussichtspunkt\xC3\xBC", 16, LimitUnit::Bytes), "Aussichtspunkt\xC3\xBC");
}

// Every name of a course distinct, in both units, however many repeat or are cut alike.
TEST(CourseNames, NamesInACourseAreDistinct) {
  std::vector<std::string> names;
  for (int k = 0; k < 30; ++k)
    names.push_back(k % 3 == 0 ? "Water" : k % 3 == 1 ? "Ravitaillement Nord" : "Ravitaillement Nord-Est");
  names.push_back("");
  names.push_back("");
  for (const auto& [limit, unit] :
       {std::pair{CoursePointNameLimit, LimitUnit::Characters}, std::pair{std::size_t{15}, LimitUnit::Bytes}}) {
    const std::vector<std::string> named = Unit_Names(names, limit, unit);
    ASSERT_EQ(named.size(), names.size());
    std::set<std::string> seen;
    for (const std::string& name : named) {
      EXPECT_TRUE(seen.insert(Lower_Ascii(name)).second) << name;
      EXPECT_LE(unit == LimitUnit::Bytes ? name.size() : Character_Count(name), limit) << name;
      EXPECT_FALSE(name.empty());
    }
  }
}

}  // namespace
}  // namespace korvelin
