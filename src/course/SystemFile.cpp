#include "course/SystemFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/PendingWrites.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>  // renameat2
#endif

namespace korvelin {
namespace {

std::string System_Reason(int Error, const char* Fallback) {
  return Error != 0 ? std::string(std::strerror(Error)) : std::string(Fallback);
}

std::atomic<bool> UnnamedAllowed{true};

// Removes the stale temporary files from Folder, unless that was done within the last
// minute: a batch writing thousands of courses into one folder reads it once, not once for
// each course.
void Clean_Folder(const std::string& Folder) {
  static std::mutex guard;
  static std::map<std::string, std::chrono::steady_clock::time_point> cleaned;
  const auto now = std::chrono::steady_clock::now();
  {
    const std::lock_guard<std::mutex> lock(guard);
    const auto last = cleaned.find(Folder);
    if (last != cleaned.end() && now - last->second < std::chrono::minutes(1)) return;
    cleaned[Folder] = now;
  }
  Remove_StaleTemporaries(Folder);
}
std::atomic<std::size_t> SyncedFiles{0};
std::atomic<std::size_t> SyncedFolders{0};

}  // namespace

#if defined(_WIN32)

std::filesystem::path File_Path(const std::string& Path) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, Path.data(), static_cast<int>(Path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Path.data(), static_cast<int>(Path.size()), wide.data(), size);
  return std::filesystem::path(wide);
}

std::string Path_Text(const std::filesystem::path& Path) {
  const std::wstring& wide = Path.native();
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::FILE* Open_File(const std::string& Path, const char* Mode) {
  if (std::strchr(Mode, 'x') != nullptr) {
    // The C runtime's fopen knows no "x": create the file exclusively by hand.
    int fd = -1;
    if (_wsopen_s(&fd, File_Path(Path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE) != 0)
      return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
    return file;
  }
  const std::wstring mode(Mode, Mode + std::strlen(Mode));
  return _wfopen(File_Path(Path).c_str(), mode.c_str());
}

#else

std::filesystem::path File_Path(const std::string& Path) { return std::filesystem::path(Path); }
std::string Path_Text(const std::filesystem::path& Path) { return Path.string(); }
std::FILE* Open_File(const std::string& Path, const char* Mode) { return std::fopen(Path.c_str(), Mode); }

#endif

namespace {

// Appends what is left of File after Size bytes into Data (growing it), to the end.
bool Read_Rest(std::FILE* File, BytesPointer& Data, std::size_t& Size, std::size_t& Capacity) {
  for (;;) {
    // Grown only once full: a file of the size taken fills it but for its last byte, and
    // reads to its end without another copy of it.
    if (Capacity == Size) {
      const std::size_t capacity = Capacity + std::max<std::size_t>(Capacity / 2, 1 << 16);
      Resize_Bytes(Data, capacity);
      Capacity = capacity;
    }
    const std::size_t got = std::fread(Data.get() + Size, 1, Capacity - Size, File);
    Size += got;
    if (got == 0) return std::ferror(File) == 0;
  }
}

}  // namespace

void BytesFree::operator()(char* Bytes) const noexcept {
#if !defined(_WIN32)
  if (MappedSize > 0) {
    ::munmap(Bytes, MappedSize);
    ::close(MappedFile);  // and with it the lease
    return;
  }
#endif
  std::free(Bytes);
}

bool Map_WholeFile(const std::string& Path, BytesPointer& Data, std::size_t& Size) noexcept {
#if defined(__linux__)
  // Below this, reading costs next to nothing and there is nothing to give back.
  constexpr off_t LeastMapped = off_t{4} << 20;
  // Without the signal ignored, a program opening the file to write would end this one.
  struct sigaction leaseBreak {};
  if (::sigaction(SIGIO, nullptr, &leaseBreak) != 0 || leaseBreak.sa_handler != SIG_IGN) return false;
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // From the lease on, nobody writes or truncates the file: its size and bytes stay.
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size < LeastMapped ||
      ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) {
    ::close(fd);
    return false;
  }
  void* bytes = MAP_FAILED;
  if (::fstat(fd, &file) == 0 && file.st_size >= LeastMapped)
    bytes = ::mmap(nullptr, static_cast<std::size_t>(file.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (bytes == MAP_FAILED) {
    ::close(fd);
    return false;
  }
  Size = static_cast<std::size_t>(file.st_size);
  Data = BytesPointer(static_cast<char*>(bytes), BytesFree{Size, fd});
  return true;
#else
  (void)Path;
  (void)Data;
  (void)Size;
  return false;
#endif
}

void Forget_BytePages(const BytesPointer& Data, std::size_t From, std::size_t Count) noexcept {
#if !defined(_WIN32)
  const std::size_t mapped = Data.get_deleter().MappedSize;
  if (mapped == 0 || From >= mapped) return;
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t begin = (From + page - 1) / page * page;
  const std::size_t end = std::min(mapped, From + Count) / page * page;
  if (end > begin) ::madvise(Data.get() + begin, end - begin, MADV_DONTNEED);
#else
  (void)Data;
  (void)From;
  (void)Count;
#endif
}

BytesPointer Allocate_Bytes(std::size_t Size) {
  void* bytes = std::malloc(std::max<std::size_t>(Size, 1));
  if (bytes == nullptr) throw std::bad_alloc();
  return BytesPointer(static_cast<char*>(bytes));
}

void Resize_Bytes(BytesPointer& Data, std::size_t Capacity) {
  void* bytes = std::realloc(Data.get(), std::max<std::size_t>(Capacity, 1));
  if (bytes == nullptr) throw std::bad_alloc();
  (void)Data.release();  // moved (or grown in place) by realloc
  Data.reset(static_cast<char*>(bytes));
}

bool Read_WholeFile(const std::string& Path, BytesPointer& Data, std::size_t& Size, std::string& Reason) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(Open_File(Path, "rb"));
  if (!file) {
    Reason = errno != 0 ? std::strerror(errno) : "cannot open the file";
    return false;
  }
  std::error_code ec;
  const auto known = std::filesystem::file_size(File_Path(Path), ec);
  std::size_t capacity = ec ? 0 : static_cast<std::size_t>(known) + 1;
  Data = Allocate_Bytes(capacity);
  Size = 0;
#if !defined(_WIN32)
  // A long file in pieces at their offsets, on several threads; then on to the end in case
  // it grew since its size was taken.
  constexpr std::size_t Piece = std::size_t{8} << 20;
  if (capacity > 2 * Piece) {
    const std::size_t length = capacity - 1;
    const int fd = ::fileno(file.get());
    std::vector<int> errors((length + Piece - 1) / Piece, 0);
    Run_Parallel(errors.size(), [&](std::size_t P) {
      std::size_t done = P * Piece;
      const std::size_t end = std::min(length, done + Piece);
      while (done < end) {
        const ssize_t got = ::pread(fd, Data.get() + done, end - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
          errors[P] = got < 0 ? errno : EIO;
          return;
        }
        done += static_cast<std::size_t>(got);
      }
    });
    for (const int error : errors)
      if (error != 0) {
        Reason = std::strerror(error);
        return false;
      }
    Size = length;
    if (::fseeko(file.get(), static_cast<off_t>(length), SEEK_SET) != 0) {
      Reason = std::strerror(errno);
      return false;
    }
  }
#endif
  errno = 0;
  if (!Read_Rest(file.get(), Data, Size, capacity)) {
    Reason = errno != 0 ? std::strerror(errno) : "read error";
    return false;
  }
  return true;
}

void Allow_UnnamedFiles(bool Allowed) noexcept { UnnamedAllowed.store(Allowed); }

SyncCounts Synced_SoFar() noexcept { return SyncCounts{SyncedFiles.load(), SyncedFolders.load()}; }

std::string Sync_Folder(const std::string& Folder) noexcept {
#if defined(_WIN32)
  (void)Folder;
  return {};
#else
  const int fd = ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return System_Reason(errno, "cannot open the folder");
  int error = 0;
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    error = errno;
    break;
  }
  ::close(fd);
  if (error == EINVAL) return {};  // a file system that keeps no folders to sync
  if (error != 0) return std::strerror(error);
  ++SyncedFolders;
  return {};
#endif
}

FileReplacement::FileReplacement(std::string Target, std::string Noun, Durability Durability)
    : target_(std::move(Target)), noun_(std::move(Noun)), synced_(Durability == Durability::Synced) {
  std::error_code ec;
  if (target_.empty()) Fail("no file name given");
  const std::filesystem::path target = File_Path(target_);
  if (std::filesystem::is_directory(target, ec)) Fail("a folder of that name is in the way");
  folder_ = target.has_parent_path() ? Path_Text(target.parent_path()) : std::string(".");
  Clean_Folder(folder_);
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(target, ec));
#if defined(__linux__)
  if (UnnamedAllowed.load()) Open_Unnamed(folder_, existed);
#endif
  if (descriptor_ < 0 && file_ == nullptr) Open_Named(existed);
#if !defined(_WIN32)
  // A buffered handle of its own, so that Close_Handle leaves the file (and its lock) open.
  const int own = ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
  file_ = own >= 0 ? ::fdopen(own, "wb") : nullptr;
  if (file_ == nullptr) {
    const int error = errno;
    if (own >= 0) ::close(own);
    Fail(System_Reason(error, "cannot open the file"));
  }
#endif
}

void FileReplacement::Open_Named(bool Existed) {
  std::string temporary;
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = Temporary_Name(target_);
    // Seen by a signal from before the file is made.
    pending_ = std::make_unique<PendingWrite>(target_, temporary, Existed);
    errno = 0;
#if defined(_WIN32)
    file_ = Open_File(temporary, "wbx");
    if (file_ != nullptr) break;
#else
    descriptor_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) break;
#endif
    if (errno != EEXIST) break;
  }
  if (file_ == nullptr && descriptor_ < 0) Fail(System_Reason(errno, "cannot create a file in its folder"));
  temporary_ = temporary;
  pending_->Temporary_Exists();
#if !defined(_WIN32)
  // Held until the file is renamed or removed: a later write into the folder leaves it be.
  (void)::flock(descriptor_, LOCK_EX | LOCK_NB);
#endif
}

#if defined(__linux__)
void FileReplacement::Open_Unnamed(const std::string& Folder, bool Existed) noexcept {
  // Seen by a signal from before the file is made.
  linkName_ = Temporary_Name(target_);
  pending_ = std::make_unique<PendingWrite>(target_, linkName_, Existed);
  const int fd = ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    pending_.reset();
    return;  // no unnamed files here (or no folder: the named file says why)
  }
  // It takes its name through /proc/self/fd, where writers also open it by name.
  char proc[48];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  struct stat own {
  }, seen{};
  if (::fstat(fd, &own) != 0 || ::stat(proc, &seen) != 0 || own.st_dev != seen.st_dev || own.st_ino != seen.st_ino) {
    ::close(fd);
    pending_.reset();
    return;
  }
  // For the moment it has a temporary name (when a target is replaced).
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  descriptor_ = fd;
  unnamed_ = true;
  temporary_ = proc;
}

int FileReplacement::Link_Unnamed() noexcept {
  // Where no target is there, the file takes its name at once; else under a temporary name
  // first, put in the target's place in one step.
  if (::linkat(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != EEXIST) return errno;
  if (pending_) pending_->Temporary_Exists();
  if (::linkat(AT_FDCWD, temporary_.c_str(), AT_FDCWD, linkName_.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  if (Exchange_WithTarget(linkName_)) return 0;
  if (::rename(linkName_.c_str(), target_.c_str()) == 0) return 0;
  const int error = errno;
  ::unlink(linkName_.c_str());
  return error;
}
#endif

FileReplacement::~FileReplacement() {
  if (!committed_) Discard();
}

void FileReplacement::Discard() noexcept {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
#if !defined(_WIN32)
  if (descriptor_ >= 0) ::close(descriptor_);  // an unnamed file is gone with it
  descriptor_ = -1;
#endif
  if (!temporary_.empty() && !unnamed_) {
    std::error_code ignored;
    std::filesystem::remove(File_Path(temporary_), ignored);
  }
  temporary_.clear();
  pending_.reset();
}

void FileReplacement::Close_Handle() noexcept {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void FileReplacement::Fail(const std::string& Reason) {
  Discard();
  throw CourseError(0, Message(MessageId::ReasonCannotWrite, {noun_, target_, Reason}), target_);
}

void FileReplacement::Write(const char* Data, std::size_t Size) {
  if (file_ == nullptr) Fail("the file is not open");
  errno = 0;
  if (std::fwrite(Data, 1, Size, file_) != Size) Fail(System_Reason(errno != 0 ? errno : EIO, "write failed"));
}

void FileReplacement::Write_At(std::uint64_t Offset, const char* Data, std::size_t Size) {
  if (file_ == nullptr) Fail("the file is not open");
  errno = 0;
  if (std::fflush(file_) != 0) Fail(System_Reason(errno != 0 ? errno : EIO, "write failed"));
#if defined(_WIN32)
  // Through the handle's own position, put back afterwards.
  const __int64 end = _ftelli64(file_);
  const bool written = end >= 0 && _fseeki64(file_, static_cast<__int64>(Offset), SEEK_SET) == 0 &&
                       std::fwrite(Data, 1, Size, file_) == Size && std::fflush(file_) == 0 &&
                       _fseeki64(file_, end, SEEK_SET) == 0;
  if (!written) Fail(System_Reason(errno != 0 ? errno : EIO, "write failed"));
#else
  // At its offset, past the buffered handle (which shares the file's position).
  std::size_t done = 0;
  while (done < Size) {
    const ssize_t put = ::pwrite(descriptor_, Data + done, Size - done, static_cast<off_t>(Offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) Fail(System_Reason(put < 0 ? errno : EIO, "write failed"));
    done += static_cast<std::size_t>(put);
  }
#endif
}

void FileReplacement::Commit() {
  // A writer that wrote the file by its name needs no handle of ours.
  if (file_ != nullptr) {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    const int flushError = errno;
#if defined(_WIN32)
    const bool synced =
        flushed && (!synced_ || FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)))));
    const DWORD syncError = synced ? 0 : GetLastError();
#endif
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (!flushed) Fail(System_Reason(flushError, "write failed"));
    if (closed != 0) Fail(System_Reason(errno, "write failed"));
#if defined(_WIN32)
    if (!synced) Fail(std::system_category().message(static_cast<int>(syncError)));
    if (synced_) ++SyncedFiles;
#endif
  }
#if defined(_WIN32)
  else if (synced_) {
    // Written by name: synced through a handle of its own.
    HANDLE written = CreateFileW(File_Path(temporary_).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool synced = written != INVALID_HANDLE_VALUE && FlushFileBuffers(written);
    const DWORD syncError = synced ? 0 : GetLastError();
    if (written != INVALID_HANDLE_VALUE) CloseHandle(written);
    if (!synced) Fail(std::system_category().message(static_cast<int>(syncError)));
    ++SyncedFiles;
  }
  // Windows refuses to replace a file that another handle holds open for a moment or that
  // another rename is replacing at the same time (two courses converted at once into the
  // same file), where POSIX systems let the last rename win: tried again for about a second.
  // The rename itself is on the disk when it returns.
  DWORD error = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (MoveFileExW(File_Path(temporary_).c_str(), File_Path(target_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | (synced_ ? MOVEFILE_WRITE_THROUGH : 0))) {
      error = 0;
      break;
    }
    error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
    Sleep(50);
  }
  if (error != 0) Fail(std::system_category().message(static_cast<int>(error)));
  if (pending_) pending_->Target_Replaced();
  temporary_.clear();
#else
  int error = 0;
  while (synced_ && ::fsync(descriptor_) != 0) {
    if (errno == EINTR) continue;
    error = errno;
    break;
  }
  if (error != 0 && error != EINVAL) Fail(std::strerror(error));
  if (error == 0 && synced_) ++SyncedFiles;
#if defined(__linux__)
  if (unnamed_) {
    error = Link_Unnamed();
    if (error != 0) Fail(std::strerror(error));
  }
#endif
  if (!unnamed_ && !Exchange_WithTarget(temporary_)) {
    std::error_code ec;
    std::filesystem::rename(File_Path(temporary_), File_Path(target_), ec);
    if (ec) Fail(ec.message());
  }
  if (pending_) pending_->Target_Replaced();
  temporary_.clear();
  ::close(descriptor_);
  descriptor_ = -1;
#endif
  committed_ = true;
  pending_.reset();
  const std::string unsynced = synced_ ? Sync_Folder(folder_) : std::string();
  if (!unsynced.empty())
    throw CourseError(0, Message(MessageId::ReasonCannotWriteFolderUnsynced, {noun_, target_, unsynced}), target_);
}

bool FileReplacement::Exchange_WithTarget(const std::string& From) noexcept {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  // Renaming a file over another makes ext4 write out the whole new file before the rename
  // returns (its guard for programs that never sync), which costs its time a second time
  // after the sync. Exchanging the two names is just as atomic for anyone reading the target,
  // and the old file is removed under the temporary name afterwards. Only a regular file is
  // exchanged: a folder that took the target's place meanwhile is refused by the plain
  // rename, and systems that cannot exchange (FAT on a unit, some network file systems)
  // rename.
  struct stat target {};
  if (::lstat(target_.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return false;
  if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) return false;
  if (::unlink(From.c_str()) == 0) return true;
  // What stood there cannot be removed (it is no longer a file): it goes back to its name.
  if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) return true;
  return false;
#else
  (void)From;
  return false;
#endif
}

void Ignore_FileSizeSignal() noexcept {
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void Ignore_LeaseBreakSignal() noexcept {
#if defined(__linux__)
  std::signal(SIGIO, SIG_IGN);
#endif
}

}  // namespace korvelin
