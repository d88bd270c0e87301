// What the core asks of the file system, in one place: paths given as text (the system's
// narrow encoding; UTF-8 on Windows, where files are opened through the wide-character
// API), and writing a file so that it appears complete or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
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
// Data, memory of its own (Allocate_Bytes, or null for none yet; never a mapping), made
// Capacity bytes long with its first bytes kept. A long buffer's pages are moved rather than
// copied where the system can, so that growing a long text does not hold it twice. Throws
// std::bad_alloc, Data left as it was, when the memory cannot be had.
void Resize_Bytes(BytesPointer& Data, std::size_t Capacity);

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

class PendingWrite;

// How a FileReplacement's file reaches the disk.
enum class Durability {
  Synced,  // forced to disk with its folder before Commit returns: every output
  Cached,  // left to the system: a copy of what can be had again (the map's tiles), written
           // often and while the window waits
};

// Writes a file so that it appears complete or not at all, and is on the disk before it is
// said to be written. On Linux the bytes go into an unnamed file in the target's folder
// (O_TMPFILE), which takes the target's name only when complete: a program stopped or
// killed meanwhile leaves nothing behind. Elsewhere, and on file systems without unnamed
// files (FAT on a unit), they go into a temporary file created exclusively in that folder
// (Temporary_Name in PendingWrites.h, so that nothing of anyone else's is overwritten),
// held locked while it is written; it is removed on every failure, and on SIGINT, SIGTERM
// and SIGHUP where the program installed Clean_Up_OnInterrupt; one left by a killed program
// is removed by the next write into that folder (by the next program, or a minute later).
// The complete file is forced to disk (fsync) before it takes the target's name, and the
// folder after, so that a unit unplugged or a system losing power once the write is
// reported keeps it (but for Durability::Cached). Readers see the old file or the whole new
// one, never a part. A failure at any step leaves an earlier file at the target as it was.
// Every writer of the program (the converted course, the workbook, the profile picture, the
// run's report, the map tiles) goes through this.
class FileReplacement {
 public:
  // Target: the file to write. Noun goes into messages before the quoted path ("the
  // workbook " gives `cannot write the workbook "x.xlsx": ...`). Throws CourseError (line
  // 0) naming Target and the reason when Target is a folder or its folder takes no new
  // file. Removes the stale temporary files of killed writers from Target's folder first
  // (Remove_StaleTemporaries; once a minute for each folder). Durability::Cached leaves out
  // the syncs of Commit.
  explicit FileReplacement(std::string Target, std::string Noun = std::string(),
                           Durability Durability = Durability::Synced);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const std::string& Target() const noexcept { return target_; }
  // Where the bytes go until Commit, for writers that open files by name themselves in this
  // process (they replace the empty file that stands there, truncating it): the named
  // temporary file, or for an unnamed one its name under /proc/self/fd, valid until Commit.
  // Such a writer calls Close_Handle first.
  const std::string& Temporary_Path() const noexcept { return temporary_; }

  // Closes this object's own buffered handle on the temporary file, which stays where it is
  // (and is still removed on failure), so that a writer may open it by name without sharing
  // it, as writers on Windows may. Write fails afterwards.
  void Close_Handle() noexcept;

  // Appends bytes through this object's own buffered handle. Throws CourseError with the
  // system's reason (a full disk, a file size limit) when they cannot be written.
  void Write(const char* Data, std::size_t Size);

  // Writes Size bytes of Data at byte Offset of the file, over bytes written before (a
  // header whose values are known only once what follows it is written), on every kind of
  // temporary file; what Write buffered is written out first, and the next Write goes on
  // where the last one ended. Throws CourseError with the system's reason as Write does,
  // also after Close_Handle.
  void Write_At(std::uint64_t Offset, const char* Data, std::size_t Size);

  // Closes the file, forces it to disk, gives it the target's name and forces the folder to
  // disk. Throws CourseError naming Target and the reason on failure; the temporary file is
  // then gone, and the target as it was unless the failure came in syncing the folder once
  // the new file had its name (the reason then says so).
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& Reason);
  void Discard() noexcept;
  void Open_Named(bool Existed);
#if defined(__linux__)
  void Open_Unnamed(const std::string& Folder, bool Existed) noexcept;
  // Gives the unnamed file the target's name; the system's error, or 0.
  int Link_Unnamed() noexcept;
#endif
  // Puts the complete file From in the target's place by exchanging their names and removes
  // the old file; false, with nothing changed, where that cannot be done (then it is renamed).
  bool Exchange_WithTarget(const std::string& From) noexcept;

  std::string target_;
  std::string noun_;
  std::string folder_;     // the target's folder ("." for a bare name)
  std::string temporary_;  // see Temporary_Path
  std::string linkName_;   // an unnamed file's name for the moment it replaces a target
  std::FILE* file_ = nullptr;
  int descriptor_ = -1;  // POSIX: the temporary file, open (and locked) until Commit
  bool unnamed_ = false;
  bool synced_ = true;
  bool committed_ = false;
  std::unique_ptr<PendingWrite> pending_;
};

// Forces the folder at Folder (its entries: names made, replaced or removed in it) to disk.
// Returns the empty text, or the system's reason. Nothing to do on Windows, and where the
// file system syncs no folders (it says EINVAL).
[[nodiscard]] std::string Sync_Folder(const std::string& Folder) noexcept;

// How many files and folders this process has forced to disk so far, for tests that check
// that a write reached the disk before it was reported.
struct SyncCounts {
  std::size_t Files = 0;
  std::size_t Folders = 0;
};
[[nodiscard]] SyncCounts Synced_SoFar() noexcept;

// For tests: with Allowed false, every FileReplacement writes a named temporary file, as on
// a file system without unnamed files. True by default.
void Allow_UnnamedFiles(bool Allowed) noexcept;

// Where the system limits file sizes (ulimit -f), a write past the limit kills the process
// by default (SIGXFSZ), leaving the temporary file behind. Each program calls this once at
// start, so that such a write fails like any other ("File too large") and is cleaned up.
void Ignore_FileSizeSignal() noexcept;

// A program that maps courses (Map_WholeFile) calls this once at start: the system tells
// the holder of a file's lease that another program wants to write the file with a signal
// (SIGIO on Linux) that would otherwise end the process. Nothing to do elsewhere.
void Ignore_LeaseBreakSignal() noexcept;

}  // namespace korvelin
