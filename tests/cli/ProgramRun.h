// Running korvelin-convert as a child process for the command line's tests: a temporary
// folder with copies of the test courses as its working directory, standard output and
// error caught apart, and the exit status.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

extern char** environ;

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

// Starts korvelin-convert with Args and the given file actions (no shell); the actions are
// destroyed. Returns the child's pid, or 0 (with a test failure) when it cannot start.
inline pid_t Spawn_Convert(const std::vector<std::string>& Args, posix_spawn_file_actions_t& Actions) {
  std::vector<std::string> all{KORVELIN_CONVERT_PROGRAM};
  all.insert(all.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &Actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return 0;
  }
  return pid;
}

// Runs the program with Args in Dir (its working directory), standard input from
// /dev/null, standard output and error into files.
inline Outcome Run_Program(const std::vector<std::string>& Args, const std::filesystem::path& Dir) {
  const std::filesystem::path outPath = Dir / ".stdout", errPath = Dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, Dir.c_str());
  Outcome run;
  const pid_t pid = Spawn_Convert(Args, actions);
  if (pid == 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Out = Read_Bytes(outPath);
  run.Err = Read_Bytes(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace korvelin::test
