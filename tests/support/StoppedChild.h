// A child process that a test stops while it runs (POSIX only): started from an argument
// list (no shell), standard output and error into files, stopped with a signal at a moment
// the test chooses, and how it ended.
#pragma once

#if !defined(_WIN32)

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// ThreadSanitizer runs a signal's handler only at its own next safe point, and a child it
// built may go on for minutes after the signal: the tests that stop children by signals
// skip under it (the normal and the AddressSanitizer builds run them).
#if defined(__SANITIZE_THREAD__)
#define KORVELIN_UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KORVELIN_UNDER_THREAD_SANITIZER 1
#endif
#endif
#if defined(KORVELIN_UNDER_THREAD_SANITIZER)
#define KORVELIN_SKIP_STOPPED_CHILD_UNDER_TSAN()                                                                 \
  GTEST_SKIP() << "ThreadSanitizer runs a signal's handler only at its own next safe point, so a child stopped " \
                  "by a signal cannot be timed under it; the other builds run this"
#else
#define KORVELIN_SKIP_STOPPED_CHILD_UNDER_TSAN() static_cast<void>(0)
#endif

namespace korvelin::test {

class StoppedChild {
 public:
  // Starts Program with Args in Folder (its working folder); its output goes into Out and
  // Err (paths, made afresh).
  StoppedChild(const std::string& Program, const std::vector<std::string>& Args, const std::filesystem::path& Folder,
               const std::filesystem::path& Out, const std::filesystem::path& Err)
      : out_(Out), err_(Err) {
    std::vector<std::string> words{Program};
    words.insert(words.end(), Args.begin(), Args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The working folder is changed in the child alone (Program is a full path).
    posix_spawn_file_actions_addchdir_np(&actions, Folder.c_str());
    if (posix_spawn(&pid_, Program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << Program;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~StoppedChild() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  StoppedChild(const StoppedChild&) = delete;
  StoppedChild& operator=(const StoppedChild&) = delete;

  pid_t Pid() const noexcept { return pid_; }

  // Waits up to Seconds until Ready() holds (polled every millisecond); false when it never
  // did or the child ended first.
  bool Wait_Until(const std::function<bool()>& Ready, double Seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (Ready()) return true;
      if (Ended()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Whether the child has ended (it is then waited for).
  bool Ended() {
    if (status_ >= 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_ >= 0;
  }

  // Holds the child where it is (SIGSTOP), until Stop; true once it is held.
  bool Hold() {
    if (Ended() || ::kill(pid_, SIGSTOP) != 0) return false;
    int status = 0;
    while (::waitpid(pid_, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    if (WIFSTOPPED(status)) return true;
    status_ = status;
    return false;
  }

  // Sends Signal (to a held child, which then goes on to take it) and waits for the child to
  // end; returns its wait status.
  int Stop(int Signal) {
    if (!Ended()) {
      ::kill(pid_, Signal);
      ::kill(pid_, SIGCONT);
    }
    return Wait();
  }

  // Waits for the child to end; its wait status.
  int Wait() {
    if (status_ < 0) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      status_ = status;
    }
    return status_;
  }

  std::string Out() const { return Read(out_); }
  std::string Err() const { return Read(err_); }

  // Whether the child has open a file in Folder that has no name there (an O_TMPFILE file,
  // as /proc shows it: "<Folder>/#<inode> (deleted)").
  bool Holds_UnnamedFileIn(const std::filesystem::path& Folder) const {
    std::error_code ec;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid_) + "/fd";
    for (std::filesystem::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code link;
      const std::string target = std::filesystem::read_symlink(it->path(), link).string();
      if (!link && target.rfind((Folder / "#").string(), 0) == 0) return true;
    }
    return false;
  }

 private:
  static std::string Read(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  pid_t pid_ = -1;
  int status_ = -1;
  std::filesystem::path out_, err_;
};

}  // namespace korvelin::test

#endif
