/*
 * Keeps a fixed table of slots, one per write in progress, which ordinary threads fill and a
 * signal handler reads through lock-free atomics. A slot goes from Free through Filling to Live
 * and returns to Free when its write ends; the handler turns a Live slot into Handled, which is
 * final. Leftovers of a killed program are dealt with by name instead: the process id put into a
 * temporary file's name is parsed back when a folder is swept, to judge whether the writer may
 * still run.
 */
#include "course/PendingWrites.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "course/SystemFile.h"

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvelin {
namespace {

constexpr std::string_view Mark = ".korvelin-";
constexpr std::string_view Ending = ".tmp";
// With a ten-digit process id the whole name comes to 1 + 160 + 10 + 10 + 1 + 16 + 4 = 202 bytes,
// below the 255 that common file systems allow.
constexpr std::size_t KeptNameBytes = 160;

long long This_Process() noexcept {
#if defined(_WIN32)
  return static_cast<long long>(_getpid());
#else
  return static_cast<long long>(::getpid());
#endif
}

// Whether the process Writer may be running on this system (when in doubt, it is).
bool Is_Running(long long Writer) noexcept {
  if (Writer == This_Process()) return true;
#if defined(_WIN32)
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(Writer));
  // Invalid parameter is the error for an id that no process has; a refusal such as access denied
  // still means that one exists.
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  // A process that has ended can still be opened while somebody holds a handle to it, so the exit
  // code decides.
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
#else
  // To kill, zero and negative ids mean process groups, and larger ones do not fit a pid_t, so the
  // question is not asked.
  if (Writer <= 0 || Writer > 0x7fffffff) return true;
  // Signal 0 sends nothing and only checks the id. EPERM means the process exists under another
  // user; ESRCH alone proves it gone.
  return ::kill(static_cast<pid_t>(Writer), 0) == 0 || errno != ESRCH;
#endif
}

// ---- The writes in progress, as a signal handler reads them ----

constexpr std::size_t PathRoom = 4096;
constexpr int SlotCount = 64;

// Filling keeps both the handler and other writers off a slot while its paths are copied.
enum SlotState : int { Free, Filling, Live, Handled };

// The paths are fixed arrays so that the handler needs no heap. They and Existed can be plain
// fields because they are written only in state Filling, before Live is stored.
struct Slot {
  std::atomic<int> State{Free};
  std::atomic<bool> Named{false};     // the temporary file exists under Temporary
  std::atomic<bool> Replaced{false};  // the target holds the new file
  bool Existed = false;
  char Target[PathRoom] = {};
  char Temporary[PathRoom] = {};
};

Slot Slots[SlotCount];
const char* ProgramName = "korvelin";
std::atomic<bool> Interrupted{false};

// An atomic built on a lock could hang the handler if the signal interrupted the thread holding
// that lock.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads these");

void Put(const char* Text) noexcept {
  const std::size_t size = std::strlen(Text);
#if defined(_WIN32)
  std::fwrite(Text, 1, size, stderr);  // the handler runs on a thread of its own there
#else
  for (std::size_t done = 0; done < size;) {
    // A write may take only part of the text, so the rest is offered again; a failure other than
    // EINTR gives up, as there is nowhere left to report it.
    const ssize_t put = ::write(2, Text + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    done += static_cast<std::size_t>(put);
  }
#endif
}

void Remove_Named(const char* Path) noexcept {
#if defined(_WIN32)
  wchar_t wide[PathRoom];
  if (MultiByteToWideChar(CP_UTF8, 0, Path, -1, wide, static_cast<int>(PathRoom)) > 0) DeleteFileW(wide);
#else
  ::unlink(Path);
#endif
}

const char* Signal_Name(int Signal) noexcept {
  switch (Signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
#if defined(SIGHUP)
    case SIGHUP:
      return "SIGHUP";
#endif
#if defined(SIGBREAK)
    case SIGBREAK:
      return "SIGBREAK";
#endif
    default:
      return "a signal";
  }
}

extern "C" void On_Interrupt(int Signal) {
  // A second signal meanwhile (on another thread) leaves the ending to the first.
  if (Interrupted.exchange(true)) return;
  const int saved = errno;
  {
    bool named = false;
    for (Slot& slot : Slots) {
      int live = Live;
      // Claims the slot against a destructor running on another thread: whichever exchange comes
      // first wins, and Free or Filling slots are passed over.
      if (!slot.State.compare_exchange_strong(live, Handled)) continue;
      if (slot.Named.load()) Remove_Named(slot.Temporary);
      // A finished replacement gets no line of its own; if no other write is reported, the plain
      // line after the loop is printed.
      if (slot.Replaced.load()) continue;
      Put(ProgramName);
      Put(": interrupted (");
      Put(Signal_Name(Signal));
      Put("); \"");
      Put(slot.Target);
      Put(slot.Existed ? "\" is left as it was\n" : "\" was not written\n");
      named = true;
    }
    if (!named) {
      Put(ProgramName);
      Put(": interrupted (");
      Put(Signal_Name(Signal));
      Put(")\n");
    }
  }
  // Ended as the signal ends a program, once this handler returns (the signal is held
  // until then).
#if defined(_WIN32)
  std::signal(Signal, SIG_DFL);
  std::raise(Signal);
#else
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(Signal, &plain, nullptr);
  ::raise(Signal);
#endif
  errno = saved;
}

bool Copy_Path(char (&To)[PathRoom], const std::string& From) noexcept {
  // The terminator needs a byte too. A null inside the path would cut it short, and the handler
  // would then act on a different file.
  if (From.size() >= PathRoom || From.find('\0') != std::string::npos) return false;
  std::memcpy(To, From.c_str(), From.size() + 1);
  return true;
}

}  // namespace

std::string Temporary_Name(const std::string& Target) {
  // One generator per thread, so that concurrent calls need no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::size_t slash = Target.find_last_of(
#if defined(_WIN32)
      "/\\"
#else
      "/"
#endif
  );
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string name = Target.substr(start);
  if (name.size() > KeptNameBytes) {
    // The byte at cut is the first one dropped. If a two-byte UTF-8 character fills bytes 159 and
    // 160, cut moves back to 159 and the whole character goes.
    std::size_t cut = KeptNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // within a character
    name.resize(cut);
  }
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%lld-%016llx", This_Process(), static_cast<unsigned long long>(random()));
  return Target.substr(0, start) + "." + name + std::string(Mark) + suffix + std::string(Ending);
}

// Parses from the end, because the target's name in the middle may hold anything, even the mark
// itself. Writer is set only on success.
bool Is_TemporaryName(std::string_view Name, long long& Writer) noexcept {
  // The shortest match has 33 bytes: dot, mark, one digit, dash, 16 hex digits and ending. This
  // keeps the cuts below within the name.
  if (Name.size() < 1 + Mark.size() + 1 + 1 + 16 + Ending.size() || Name.front() != '.') return false;
  if (Name.substr(Name.size() - Ending.size()) != Ending) return false;
  Name.remove_suffix(Ending.size());
  const std::string_view hex = Name.substr(Name.size() - 16);
  for (const char c : hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  Name.remove_suffix(16);
  if (Name.back() != '-') return false;
  Name.remove_suffix(1);
  std::size_t digits = 0;
  while (digits < Name.size() && digits < 19 && Name[Name.size() - 1 - digits] >= '0' &&
         Name[Name.size() - 1 - digits] <= '9')
    ++digits;
  if (digits == 0) return false;
  long long writer = 0;
  for (const char c : Name.substr(Name.size() - digits)) writer = writer * 10 + (c - '0');
  Name.remove_suffix(digits);
  // The leading dot must remain before the mark; the target's name between them may be empty.
  if (Name.size() < 1 + Mark.size() || Name.substr(Name.size() - Mark.size()) != Mark) return false;
  Writer = writer;
  return true;
}

std::size_t Remove_StaleTemporaries(const std::string& Folder) noexcept {
  std::size_t removed = 0;
#if defined(_WIN32)
  std::error_code ec;
  std::filesystem::directory_iterator it(File_Path(Folder.empty() ? "." : Folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    long long writer = 0;
    if (!Is_TemporaryName(Path_Text(it->path().filename()), writer) || Is_Running(writer)) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    // A file its writer has open cannot be deleted: nothing in use goes.
    if (DeleteFileW(it->path().c_str())) ++removed;
  }
#else
  const std::string folder = Folder.empty() ? std::string(".") : Folder;
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return 0;
  const int dir = ::dirfd(entries);
  while (const dirent* entry = ::readdir(entries)) {
    long long writer = 0;
    // An id since given to another process counts as running too, so such a file stays for a later
    // call.
    if (!Is_TemporaryName(entry->d_name, writer) || Is_Running(writer)) continue;
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a FIFO of that name from stalling
    // the sweep.
    const int fd = ::openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // The name may pass to another file between opening and locking, so it is looked up again
    // under the lock and must still lead to the same device and inode before it is unlinked.
    struct stat file {
    }, named{};
    // A writer holds its lock until the file has its name or is gone.
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == file.st_dev && named.st_ino == file.st_ino && ::unlinkat(dir, entry->d_name, 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(entries);
#endif
  return removed;
}

// If no slot is free or a path does not fit, slot_ stays -1 and the other methods do nothing.
PendingWrite::PendingWrite(const std::string& Target, const std::string& Temporary, bool Existed) noexcept {
  for (int k = 0; k < SlotCount; ++k) {
    // A failed exchange overwrites this with the state it found, so each pass starts with a fresh
    // one.
    int free = Free;
    if (!Slots[k].State.compare_exchange_strong(free, Filling)) continue;
    Slot& slot = Slots[k];
    if (!Copy_Path(slot.Target, Target) || !Copy_Path(slot.Temporary, Temporary)) {
      slot.State.store(Free);
      return;
    }
    slot.Existed = Existed;
    slot.Named.store(false);
    slot.Replaced.store(false);
    // Live goes last: a handler that sees it also sees this write's paths and cleared flags, not
    // those of the slot's previous user.
    slot.State.store(Live);
    slot_ = k;
    return;
  }
}

PendingWrite::~PendingWrite() {
  if (slot_ < 0) return;
  Slot& slot = Slots[slot_];
  // A handler that took the slot ends the program: the slot stays its.
  slot.Named.store(false);
  // Fails on a Handled slot, so no new write can overwrite paths the handler is still reading.
  int live = Live;
  slot.State.compare_exchange_strong(live, Free);
}

void PendingWrite::Temporary_Exists() noexcept {
  // An empty Temporary leaves Named false, so the handler has no file to remove.
  if (slot_ >= 0 && Slots[slot_].Temporary[0] != '\0') Slots[slot_].Named.store(true);
}

void PendingWrite::Target_Replaced() noexcept {
  if (slot_ >= 0) Slots[slot_].Replaced.store(true);
}

void Clean_Up_OnInterrupt(const char* Program) noexcept {
  // Only the pointer is kept, so the text must outlive the handlers. It is set before they are
  // installed, as they print it.
  ProgramName = Program;
#if defined(_WIN32)
  std::signal(SIGINT, On_Interrupt);
  std::signal(SIGTERM, On_Interrupt);
  std::signal(SIGBREAK, On_Interrupt);
#else
  struct sigaction handler {};
  handler.sa_handler = On_Interrupt;
  sigemptyset(&handler.sa_mask);
  // Holds back all three signals on the handling thread until the handler returns.
  sigaddset(&handler.sa_mask, SIGINT);
  sigaddset(&handler.sa_mask, SIGTERM);
  sigaddset(&handler.sa_mask, SIGHUP);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored when the program was started (nohup) stays ignored.
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &handler, nullptr);
  }
#endif
}

}  // namespace korvelin
