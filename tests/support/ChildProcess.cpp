#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "support/TestSupport.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace korvelin::test {

namespace fs = std::filesystem;

namespace {

// Reads what the child wrote into Outcome (standard error too, unless it went with standard
// output) and removes the files.
void Take_Output(ChildOutcome& Outcome, const fs::path& OutPath, const fs::path& ErrPath, const ChildOptions& Options) {
  Outcome.Out = Read_Bytes(OutPath);
  if (!Options.Together) Outcome.Err = Read_Bytes(ErrPath);
  // Windows (and Wine) may hold a file the child had open for a moment after it ended: the
  // removal is tried again for up to five seconds, so that no output file is left in the folder.
  for (const fs::path& path : {OutPath, ErrPath}) {
    std::error_code failed;
    for (int tries = 0; !fs::remove(path, failed) && failed && tries < 100; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& Utf8) {
  if (Utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), wide.data(), size);
  return wide;
}

// One argument as the C runtime's parser (and CommandLineToArgvW) reads it back: quoted
// when it is empty or holds a blank or a quote; backslashes doubled where they precede a
// quote, and each quote escaped.
std::wstring Quoted(const std::wstring& Arg) {
  if (!Arg.empty() && Arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return Arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : Arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

struct HandleCloser {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  ~HandleCloser() {
    if (Handle != INVALID_HANDLE_VALUE && Handle != nullptr) CloseHandle(Handle);
  }
};

HANDLE Inheritable_File(const wchar_t* Path, DWORD Access, DWORD Disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(Path, Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, Disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool Can_LimitFileSize() { return false; }

ChildOutcome Run_Child(const std::string& Program, const std::vector<std::string>& Args, const fs::path& Logs,
                       const ChildOptions& Options) {
  ChildOutcome outcome;
  if (Options.FileSizeLimit != 0 || Options.AddressSpaceLimit != 0) {
    ADD_FAILURE() << "Windows has no cap on the size of a process's files or address space";
    return outcome;
  }
  const fs::path outPath = Logs / ".child-stdout", errPath = Logs / ".child-stderr";
  const std::wstring program = Wide(Program);
  // The program's name is read up to its closing quote, without escapes.
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::string& arg : Args) commandLine += L" " + Quoted(Wide(arg));

  HandleCloser input{Inheritable_File(L"NUL", GENERIC_READ, OPEN_EXISTING)};
  HandleCloser out{Inheritable_File(outPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS)};
  HandleCloser err;
  if (!Options.Together) err.Handle = Inheritable_File(errPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  if (input.Handle == INVALID_HANDLE_VALUE || out.Handle == INVALID_HANDLE_VALUE ||
      (!Options.Together && err.Handle == INVALID_HANDLE_VALUE)) {
    ADD_FAILURE() << "cannot open the files for the output of " << Program << " in " << Logs;
    return outcome;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.Handle;
  startup.hStdOutput = out.Handle;
  startup.hStdError = Options.Together ? out.Handle : err.Handle;
  PROCESS_INFORMATION process{};
  const std::wstring folder = Options.WorkingFolder.native();
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    ADD_FAILURE() << "cannot start " << Program << " (error " << GetLastError() << ")";
    return outcome;
  }
  HandleCloser thread{process.hThread};
  HandleCloser child{process.hProcess};
  // The files are the child's now; closing ours lets them be read and removed.
  CloseHandle(out.Handle);
  out.Handle = INVALID_HANDLE_VALUE;
  if (err.Handle != INVALID_HANDLE_VALUE) CloseHandle(err.Handle);
  err.Handle = INVALID_HANDLE_VALUE;

  WaitForSingleObject(child.Handle, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child.Handle, &code);
  // An exception that ends a process leaves its NTSTATUS code (0xC...) as the exit code.
  if ((code & 0xC0000000u) == 0xC0000000u) {
    char text[32];
    std::snprintf(text, sizeof text, "exception 0x%08lx", static_cast<unsigned long>(code));
    outcome.Abnormal = text;
  } else {
    outcome.Exit = static_cast<int>(code);
  }
  Take_Output(outcome, outPath, errPath, Options);
  return outcome;
}

#else

bool Can_LimitFileSize() { return true; }

ChildOutcome Run_Child(const std::string& Program, const std::vector<std::string>& Args, const fs::path& Logs,
                       const ChildOptions& Options) {
  ChildOutcome outcome;
  const fs::path outPath = Logs / ".child-stdout", errPath = Logs / ".child-stderr";
  std::vector<std::string> argvText = {Program};
  argvText.insert(argvText.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string folder = Options.WorkingFolder.string();
  const rlim_t limit = static_cast<rlim_t>(Options.FileSizeLimit);
  const rlim_t space = static_cast<rlim_t>(Options.AddressSpaceLimit);

  // Between fork and exec the child does only what is safe in a copy of a threaded process.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = Options.Together ? out : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    if (limit > 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit cap{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(126);
    }
    if (space > 0) {
      const rlimit cap{space, space};
      if (::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "cannot start " << Program << ": fork failed";
    return outcome;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) outcome.Exit = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.Abnormal = "signal " + std::to_string(WTERMSIG(status));
  // Under a cap on its address space the system may fail to load the program at all.
  if (outcome.Exit == 127 && Options.AddressSpaceLimit == 0) ADD_FAILURE() << "cannot start " << Program;
  Take_Output(outcome, outPath, errPath, Options);
  return outcome;
}

#endif

}  // namespace korvelin::test
