/*
 * Fetches the program's arguments and prepares its output streams, with one implementation for
 * Windows and one for other systems.
 */
#include "cli/CommandLine.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <memory>
#endif

namespace korvelin::cli {

#ifdef _WIN32

namespace {

std::string Utf8_Of(const wchar_t* Text) {
  // The length -1 makes the size include the terminating zero: "ab" gives 3, an empty text 1 and a
  // failure 0.
  const int size = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the terminating zero
  return text;
}

// CommandLineToArgvW returns the pointers and their texts in one block, so a single LocalFree
// releases them all.
struct LocalFree_Deleter {
  void operator()(wchar_t** Arguments) const noexcept { LocalFree(Arguments); }
};

}  // namespace

std::vector<std::string> Program_Arguments(int, char**) {
  int count = 0;
  const std::unique_ptr<wchar_t*, LocalFree_Deleter> wide(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> args;
  // A failed split looks the same to the caller as no arguments.
  if (!wide) return args;
  for (int k = 1; k < count; ++k) args.push_back(Utf8_Of(wide.get()[k]));
  return args;
}

void Set_Up_StandardStreams() noexcept {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

#else

std::vector<std::string> Program_Arguments(int Argc, char** Argv) {
  // With Argc 0, Argv + 1 would lie past the range's end.
  if (Argc <= 1) return {};
  return std::vector<std::string>(Argv + 1, Argv + Argc);
}

void Set_Up_StandardStreams() noexcept {}

#endif

}  // namespace korvelin::cli
