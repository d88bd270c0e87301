// What a write leaves when the program is stopped in the middle of it. A signal (Ctrl-C,
// SIGTERM, SIGHUP) removes the named temporary files of the writes in progress, says which
// outputs were left as they were, and ends the program with the signal's own status. A
// program killed outright (kill -9, a crash) leaves its named temporary file, whose name says
// it is ours and whose writer holds a lock on it: the next write into that folder removes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvelin {

// The temporary file for Target (a path) in Target's folder:
// ".<Target's file name>.korvelin-<process id>-<16 hex digits>.tmp", the file name cut to its
// first 160 bytes (at a character's start) so that the whole stays within what file systems
// take. Each call gives another name.
[[nodiscard]] std::string Temporary_Name(const std::string& Target);

// Whether Name (a file name without folder) has the form Temporary_Name gives; then Writer is
// the process id in it.
[[nodiscard]] bool Is_TemporaryName(std::string_view Name, long long& Writer) noexcept;

// Removes from Folder the temporary files of the form Temporary_Name gives whose writer is
// gone: a regular file of this user's, named after no running process of this system, that
// nobody holds locked (a writer locks its temporary file for as long as it writes; where the
// file system takes no lock, nothing is removed). No other file is ever removed. Returns how
// many were removed; a folder that cannot be read gives 0.
std::size_t Remove_StaleTemporaries(const std::string& Folder) noexcept;

// A write in progress as a signal sees it, from construction to destruction. Thread safe;
// what a signal handler reads is set before it can read it. Where paths are longer than
// 4095 bytes, or 64 writes are in progress at once, the write is not seen (a later write
// into its folder still removes its temporary file).
class PendingWrite {
 public:
  // Target: the output; Temporary: the named temporary file it is written under (once it
  // exists, Temporary_Exists), or the empty text; Existed: whether Target was there before.
  PendingWrite(const std::string& Target, const std::string& Temporary, bool Existed) noexcept;
  ~PendingWrite();
  PendingWrite(const PendingWrite&) = delete;
  PendingWrite& operator=(const PendingWrite&) = delete;

  // From now on, a signal removes the temporary file.
  void Temporary_Exists() noexcept;
  // The target holds the new file: a signal no longer names it as left as it was.
  void Target_Replaced() noexcept;

 private:
  int slot_ = -1;
};

// Installs the handler for SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, SIGTERM and
// SIGBREAK) described above; Program (a static text, e.g. "korvelin-convert") begins each of
// its lines on standard error:
//   korvelin-convert: interrupted (SIGINT); "Ride(conv).crs" is left as it was
// one per write in progress ("... was not written" for a target that was not there), or
// "korvelin-convert: interrupted (SIGINT)" alone. Call once at start.
void Clean_Up_OnInterrupt(const char* Program) noexcept;

}  // namespace korvelin
