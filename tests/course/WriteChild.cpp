// A program that writes a file through FileReplacement and never finishes, for the tests that
// stop a writer in the middle: file_write_child named|unnamed TARGET. It installs the
// program's interrupt handling, opens the replacement (named: as where the file system has
// no unnamed files), writes 1 MiB, says "writing" on standard output and goes on writing a
// little every few milliseconds until it is stopped.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "course/CourseError.h"
#include "course/PendingWrites.h"
#include "course/SystemFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: file_write_child named|unnamed TARGET\n", stderr);
    return 2;
  }
  korvelin::Clean_Up_OnInterrupt("file_write_child");
  korvelin::Allow_UnnamedFiles(std::strcmp(argv[1], "named") != 0);
  try {
    korvelin::FileReplacement file(argv[2]);
    const std::vector<char> block(1 << 20, 'x');
    file.Write(block.data(), block.size());
    std::puts("writing");
    std::fflush(stdout);
    for (int k = 0; k < 100000; ++k) {
      file.Write(block.data(), 1024);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    file.Commit();
  } catch (const korvelin::CourseError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
