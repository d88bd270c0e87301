// Spell_Out on a table of options of its own: shortened long names, letters together and
// values attached, and what it leaves alone (values, "--" and what follows, non-options).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/OptionSpelling.h"

namespace korvelin::cli {
namespace {

// "--quit" shares "--qui" with "--quiet"; "--output" is the whole of one name and the
// beginning of another.
const OptionName Options[] = {
    {"--quiet", 'q'},          {"--quit"},      {"--jobs", 'j', true}, {"--output", 'o', true},
    {"--output-dir", 0, true}, {"--help", 'h'},
};

TEST(OptionSpelling, SpellsOutWhatGetoptLongTakes) {
  struct Case {
    std::vector<std::string> Given;
    std::vector<std::string> Spelled;
  };
  const Case cases[] = {
      {{"--quie", "ride.crs"}, {"--quiet", "ride.crs"}},
      {{"--jo=3"}, {"--jobs=3"}},
      {{"--jo", "3"}, {"--jobs", "3"}},
      // An exact name wins over the longer names it begins.
      {{"--output=out", "--output", "x"}, {"--output=out", "--output", "x"}},
      {{"--output-", "x"}, {"--output-dir", "x"}},
      {{"--h"}, {"--help"}},
      // Letters together; the first that takes a value takes the rest.
      {{"-qj2", "ride.crs"}, {"-q", "-j", "2", "ride.crs"}},
      {{"-oDIR"}, {"-o", "DIR"}},
      {{"-qoj2"}, {"-q", "-o", "j2"}},
      {{"-j2"}, {"-j", "2"}},
      // A value of its own is taken as it is, even when it looks like an option, and the
      // argument after an attached value is read again.
      {{"-qj", "-h"}, {"-q", "-j", "-h"}},
      {{"--jobs", "--quie"}, {"--jobs", "--quie"}},
      {{"-o-j", "-qh"}, {"-o", "-j", "-q", "-h"}},
      {{"--output=-q", "-qh"}, {"--output=-q", "-q", "-h"}},
      // Left for the program's parser: "--" and what follows, "-" alone, unknown options
      // and groups, an option that lacks its value.
      {{"--", "--quie", "-qh"}, {"--", "--quie", "-qh"}},
      {{"-", "-x", "-qx", "--frob", "--quieter", "--=x"}, {"-", "-x", "-qx", "--frob", "--quieter", "--=x"}},
      {{"ride.crs", "-j"}, {"ride.crs", "-j"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.Given;
    EXPECT_EQ(Spell_Out(Options, args), "") << testing::PrintToString(c.Given);
    EXPECT_EQ(args, c.Spelled) << testing::PrintToString(c.Given);
  }
}

TEST(OptionSpelling, RefusesWhatNamesNoOneOptionAndValuesWhereNoneGoes) {
  struct Case {
    std::vector<std::string> Given;
    const char* Error;
  };
  const Case cases[] = {
      {{"--qui"}, "option \"--qui\" is ambiguous: --quiet, --quit"},
      {{"--outp", "x"}, "option \"--outp\" is ambiguous: --output, --output-dir"},
      {{"--q=1"}, "option \"--q\" is ambiguous: --quiet, --quit"},
      {{"--quiet=1"}, "--quiet takes no value"},
      {{"--quie="}, "--quiet takes no value"},
      // The first error is the one said.
      {{"ride.crs", "--he=x", "--qui"}, "--help takes no value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.Given;
    EXPECT_EQ(Spell_Out(Options, args), c.Error) << testing::PrintToString(c.Given);
  }
}

}  // namespace
}  // namespace korvelin::cli
