// Runs a program as a child process for the tests that check a program as its user runs
// it: started from an argument list (no shell), in a working folder of the test's choosing,
// standard input from the null device, standard output and error caught in files. POSIX
// systems and Windows alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvelin::test {

struct ChildOutcome {
  int Exit = -1;         // the exit status; -1 when the child did not end by exiting
  std::string Abnormal;  // how it ended otherwise ("signal 11", "exception 0xc0000005"), or ""
  std::string Out;       // standard output (with standard error, in the order written, when Together)
  std::string Err;       // standard error; empty when Together
};

struct ChildOptions {
  // The child's working folder; empty for the test's own.
  std::filesystem::path WorkingFolder;
  // Standard output and error into one file, as a terminal shows them.
  bool Together = false;
  // POSIX only: a cap in bytes on each file the child writes (RLIMIT_FSIZE), with SIGXFSZ
  // at its default action (it kills a process that does not ignore it). 0 for none.
  std::uint64_t FileSizeLimit = 0;
  // POSIX only: a cap in bytes on the child's address space (RLIMIT_AS), as "ulimit -v"
  // sets it. 0 for none.
  std::uint64_t AddressSpaceLimit = 0;
};

// True where ChildOptions::FileSizeLimit can be set.
bool Can_LimitFileSize();

// Runs Program (a path, UTF-8 on Windows) with Args (UTF-8 on Windows, where each reaches
// the child as the same text in its wide-character command line), waits for it and returns
// what it printed. The files for its output go into Logs (a folder that must exist) and are
// removed afterwards. A child that cannot be started fails the current test and gives the
// default outcome.
ChildOutcome Run_Child(const std::string& Program, const std::vector<std::string>& Args,
                       const std::filesystem::path& Logs, const ChildOptions& Options = {});

}  // namespace korvelin::test
