// Running korvelin-convert as a child process for the command line's tests: a temporary
// folder with copies of the test courses as its working directory, standard output and
// error caught apart, and the exit status.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace korvelin::test {

// Text split at its LF line ends; a last line without one is marked "<no line end>".
inline std::vector<std::string> Output_Lines(const std::string& Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = Text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(Text.substr(start, end - start));
  if (start < Text.size()) lines.push_back(Text.substr(start) + "<no line end>");
  return lines;
}

// A temporary folder that also takes copies of the files of tests/data.
class Folder : public TempFolder {
 public:
  std::filesystem::path Copy(const char* Name) const {
    std::filesystem::copy_file(Data_File(Name), path() / Name);
    return path() / Name;
  }
};

struct Outcome {
  int Status = -1;  // exit status, -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

// Runs the program with Args in Dir (its working directory), standard input from the null
// device, standard output and error caught apart (in files in Dir, removed afterwards).
inline Outcome Run_Program(const std::vector<std::string>& Args, const std::filesystem::path& Dir) {
  ChildOptions options;
  options.WorkingFolder = Dir;
  const ChildOutcome child = Run_Child(KORVELIN_CONVERT_PROGRAM, Args, Dir, options);
  EXPECT_EQ(child.Abnormal, "");
  return Outcome{child.Exit, child.Out, child.Err};
}

// Runs the program as Run_Program does, but with standard output and error into one file:
// what a terminal would show, both interleaved as they were written.
inline std::string Run_Interleaved(const std::vector<std::string>& Args, const std::filesystem::path& Dir) {
  ChildOptions options;
  options.WorkingFolder = Dir;
  options.Together = true;
  const ChildOutcome child = Run_Child(KORVELIN_CONVERT_PROGRAM, Args, Dir, options);
  EXPECT_EQ(child.Abnormal, "");
  return child.Out;
}

}  // namespace korvelin::test
