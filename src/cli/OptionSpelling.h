// How options may be spelled on the command line of both programs, as getopt_long reads
// them: a long option shortened to any beginning that names it alone ("--vers"), letters
// that stand together ("-qj2") and a letter's value right after it ("-oDIR"). Spell_Out
// writes each such spelling out in full, so that a program's own parser reads whole names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::cli {

// One option of a program: a line of its table.
struct OptionName {
  std::string_view Long;    // the whole name with its dashes: "--output-dir"
  char Short = 0;           // the letter of "-o", 0 for none
  bool TakesValue = false;  // "--output-dir DIR", "--output-dir=DIR", "-o DIR", "-oDIR"
};

// Rewrites Args (the arguments after the program's name) in place, for the options Options
// lists: a long name shortened to a beginning that one option alone has becomes that name
// (an exact name wins over the longer ones it begins: "=value" is kept), and a group of
// letters ("-qj2", "-qoDIR") becomes one argument per letter, where the first letter that
// takes a value takes the rest of the group as its value, in an argument of its own. Left
// as they are: the argument after an option that takes a value and has none of its own
// (that value, even when it starts with "-"), "--" and every argument after it, "-" alone,
// and each argument that names no option of the table (a course, an unknown option, a
// group with an unknown letter), which the program's parser refuses in its own words.
// Returns the first error in words, empty when there is none: a beginning that several
// long names share ("option \"--s\" is ambiguous: --summary, --start, --speed", in the
// table's order) or "=value" after an option that takes no value.
std::string Spell_Out(std::span<const OptionName> Options, std::vector<std::string>& Args);

}  // namespace korvelin::cli
