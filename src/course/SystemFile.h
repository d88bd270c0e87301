// What the core asks of the file system, in one place: paths given as text (the system's
// narrow encoding; UTF-8 on Windows, where files are opened through the wide-character
// API), and writing a file so that it appears complete or not at all.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace korvelin {

// Path as the file system's own path type.
[[nodiscard]] std::filesystem::path File_Path(const std::string& Path);
// The text of a file system path, as Path is given to File_Path.
[[nodiscard]] std::string Path_Text(const std::filesystem::path& Path);

// std::fopen for Path; null (with errno set) when it cannot be opened.
std::FILE* Open_File(const std::string& Path, const char* Mode);

// A buffer of bytes that is not cleared first, freed with BytesFree: memory of its own, or
// a file mapped read-only (Map_WholeFile). (Not on large memory pages: where the system
// backs those lazily, as virtual machines do after a pause, a course's first conversion took
// half as long again.)
struct BytesFree {
  std::size_t MappedSize = 0;  // the length of a mapping; 0 for memory of its own
  int MappedFile = -1;         // the mapped file, held open with its lease while mapped
  void operator()(char* Bytes) const noexcept;
};
using BytesPointer = std::unique_ptr<char[], BytesFree>;
[[nodiscard]] BytesPointer Allocate_Bytes(std::size_t Size);

// Maps the whole file at Path read-only into Data (Size bytes), for a load that reads a
// course through and lets it go at once (the command line): no copy is made, and the pages
// read can be given back to the system on the way (Forget_BytePages), so that a long
// course is never held in memory whole. The file is mapped only under a read lease, which
// keeps it from being written or truncated while it is mapped: another program that opens
// it to write waits until Data is freed (at most the system's lease break time, 45 s by
// default). Returns false, with nothing mapped, where that cannot be had: not on Linux, a
// file below a few megabytes, the lease's signal not ignored (Ignore_LeaseBreakSignal), a
// file someone has open for writing, another user's file, a file system without leases.
// The caller then reads the file (Read_WholeFile). Never fails otherwise.
[[nodiscard]] bool Map_WholeFile(const std::string& Path, BytesPointer& Data, std::size_t& Size) noexcept;

// Where Data is a mapping (Map_WholeFile), lets the system take back the whole pages within
// its bytes From .. From + Count - 1 until they are read again, from the file as it was;
// the bytes read the same afterwards. Does nothing for memory of its own.
void Forget_BytePages(const BytesPointer& Data, std::size_t From, std::size_t Count) noexcept;

// Reads the whole file at Path into Data (Size bytes) and returns true, or false with the
// system's reason. Long files are read in pieces on several threads where the system reads
// at an offset.
[[nodiscard]] bool Read_WholeFile(const std::string& Path, BytesPointer& Data, std::size_t& Size, std::string& Reason);

struct FileCloser {
  void operator()(std::FILE* File) const noexcept { std::fclose(File); }
};

// Writes a file under a temporary name created exclusively in the target's folder (so that
// nothing of anyone else's is overwritten) and renames it over the target only when it is
// complete: readers see the old file or the whole new one, never a part. (The file is not
// forced to disk first: what is written is derived from a course that is never touched, and
// doing so would take longer than the conversion itself.) A failure at any step removes the temporary file and leaves
// an earlier file at the target as it was. Every writer of the program (the converted course, the workbook, the profile
// picture) goes through this.
class FileReplacement {
 public:
  // Target: the file to write. Noun goes into messages before the quoted path ("the
  // workbook " gives `cannot write the workbook "x.xlsx": ...`). Throws CourseError (line 0)
  // naming Target and the reason when Target is a folder or its folder takes no new file.
  explicit FileReplacement(std::string Target, std::string Noun = std::string());
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const std::string& Target() const noexcept { return target_; }
  // Where the bytes go until Commit, for writers that open files by name themselves (they
  // replace the empty file that stands there). Such a writer calls Close_Handle first.
  const std::string& Temporary_Path() const noexcept { return temporary_; }

  // Closes this object's own handle on the temporary file, which stays where it is (and is
  // still removed on failure), so that a writer may open it by name without sharing it, as
  // writers on Windows may. Write fails afterwards.
  void Close_Handle() noexcept;

  // Appends bytes through this object's own buffered handle. Throws CourseError with the
  // system's reason (a full disk, a file size limit) when they cannot be written.
  void Write(const char* Data, std::size_t Size);

  // Closes the file and renames it over the target. Throws CourseError naming Target and
  // the reason on failure; the temporary file is then gone.
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& Reason);
  void Discard() noexcept;
  // Puts the complete file in the target's place by exchanging their names and removes the
  // old file; false, with nothing changed, where that cannot be done (then it is renamed).
  bool Exchange_WithTarget() noexcept;

  std::string target_;
  std::string noun_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// Where the system limits file sizes (ulimit -f), a write past the limit kills the process
// by default (SIGXFSZ), leaving the temporary file behind. Each program calls this once at
// start, so that such a write fails like any other ("File too large") and is cleaned up.
void Ignore_FileSizeSignal() noexcept;

// A program that maps courses (Map_WholeFile) calls this once at start: the system tells
// the holder of a file's lease that another program wants to write the file with a signal
// (SIGIO on Linux) that would otherwise end the process. Nothing to do elsewhere.
void Ignore_LeaseBreakSignal() noexcept;

}  // namespace korvelin
