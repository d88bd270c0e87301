// Another program run on what this one writes (GPSBabel reading a converted course back):
// found on the PATH, started with an argument list (no shell), its output read as CSV.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChildProcess.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace korvelin::test {

// The program Name in a folder of the PATH, empty when it is in none (and on Windows, where
// the programs these tests run are not installed).
inline std::filesystem::path Program_OnPath([[maybe_unused]] std::string_view Name) {
#ifdef _WIN32
  return {};
#else
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / Name;
    if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return {};
#endif
}

struct ProgramRun {
  int Status = -1;  // exit status, -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

// Runs Program with Args, standard input from the null device and its output into files of
// Folder (removed afterwards).
inline ProgramRun Run_Program(const std::filesystem::path& Program, const std::vector<std::string>& Args,
                              const std::filesystem::path& Folder) {
  const ChildOutcome child = Run_Child(Program.string(), Args, Folder);
  ProgramRun run;
  if (child.Abnormal.empty()) run.Status = child.Exit;
  run.Out = child.Out;
  run.Err = child.Err;
  return run;
}

// The rows of CSV Text: fields split at commas outside double quotes, quotes removed (two
// within quotes standing for one), lines ending in LF or CR LF; empty lines left out.
inline std::vector<std::vector<std::string>> Csv_Rows(std::string_view Text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (quoted) {
      if (c == '"' && i + 1 < Text.size() && Text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
      if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
      }
      field.clear();
      row.clear();
      any = false;
    } else {
      field.push_back(c);
      any = true;
    }
  }
  if (any || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace korvelin::test
