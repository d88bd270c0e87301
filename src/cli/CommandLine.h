// What korvelin-convert takes from the system before it parses anything: its arguments in
// the text form the core's paths use (UTF-8 on Windows), and standard output and error that
// carry the program's bytes as written.
#pragma once

#include <string>
#include <vector>

namespace korvelin::cli {

// The arguments after the program name. Elsewhere argv as it is; on Windows the process's
// wide-character command line (argc and argv are then unused), each argument in UTF-8, as
// argv in the system's code page cannot hold every file name.
std::vector<std::string> Program_Arguments(int Argc, char** Argv);

// On Windows: standard output and error in binary mode (a "\n" stays one byte, as on Linux,
// and the progress bar's "\r" reaches the console as it is), and the console, when there is
// one, shows UTF-8. Does nothing elsewhere. Call once, before the first output.
void Set_Up_StandardStreams() noexcept;

}  // namespace korvelin::cli
