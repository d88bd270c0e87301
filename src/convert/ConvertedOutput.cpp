#include "convert/ConvertedOutput.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "convert/Blocks.h"
#include "course/CourseError.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace korvelin {
namespace {

namespace fs = std::filesystem;

std::string System_Reason(int Error, const char* Fallback) {
  return Error != 0 ? std::string(std::strerror(Error)) : std::string(Fallback);
}

[[noreturn]] void Fail(const std::string& Path, const std::string& Reason) {
  throw CourseError(0, "cannot write \"" + Path + "\": " + Reason);
}

// Buffered writes to an open file; remembers the first error.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* File) : file_(File) {}
  bool Write(const char* Data, std::size_t Size) override {
    errno = 0;
    if (std::fwrite(Data, 1, Size, file_) != Size) {
      error_ = errno != 0 ? errno : EIO;
      return false;
    }
    return true;
  }
  int error() const { return error_; }

 private:
  std::FILE* file_;
  int error_ = 0;
};

// A name for the temporary file next to Target that does not exist yet.
std::string Temporary_Name(const std::string& Target, unsigned Attempt) {
  static std::mt19937_64 random{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08llx%u.tmp",
                static_cast<unsigned long long>(random() & 0xffffffffULL), Attempt);
  return Target + suffix;
}

}  // namespace

std::string Converted_Path(std::string_view CoursePath) {
  if (CoursePath.empty()) return {};
  const std::size_t slash = CoursePath.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = CoursePath.substr(nameStart);
  if (name.empty()) return {};
  if (name.size() >= 4 && name[name.size() - 4] == '.') name.remove_suffix(4);
  std::string out(CoursePath.substr(0, nameStart));
  out.append(name).append("(conv).crs");
  return out;
}

std::int32_t Write_ConvertedLines(const LineList& Lines, ByteSink& Sink, Services& Services) {
  const long long highest = static_cast<long long>(Lines.size()) - 1;
  Services.Set_ProgressValue(ProgressBar::Segment, 0);
  Services.Set_ProgressValue(ProgressBar::Course, 0);
  Services.Set_ProgressMaximum(ProgressBar::Segment, highest);
  Services.Set_ProgressMaximum(ProgressBar::Course, highest);

  // Lines are gathered into a larger buffer so that the sink sees few, large writes.
  std::string buffer;
  constexpr std::size_t flushAt = 1 << 20;
  buffer.reserve(flushAt + 4096);
  std::int32_t count = 0;
  long long i = 0;
  for (const std::string& line : Lines) {
    if (Opens_TrackPoint(line)) ++count;
    buffer.append(line).append("\r\n");
    if (buffer.size() >= flushAt) {
      if (!Sink.Write(buffer.data(), buffer.size())) throw CourseError(0, "write failed");
      buffer.clear();
    }
    Services.Process_PendingEvents();
    Services.Set_ProgressValue(ProgressBar::Segment, i);
    Services.Set_ProgressValue(ProgressBar::Course, i);
    ++i;
  }
  if (!buffer.empty() && !Sink.Write(buffer.data(), buffer.size()))
    throw CourseError(0, "write failed");
  return count;
}

ConversionResult Write_ConvertedCourse(const Variables& Course, Services& Services) {
  ConversionResult result;
  result.OutputPath = Converted_Path(Course.CoursePath);
  if (result.OutputPath.empty()) throw CourseError(0, "no course is loaded");
  const std::string& target = result.OutputPath;

  std::error_code ec;
  if (fs::is_directory(target, ec)) Fail(target, "a folder of that name is in the way");

  // Create the temporary file exclusively, so nothing of anyone else's is overwritten.
  std::string temporary;
  std::FILE* file = nullptr;
  for (unsigned attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
    temporary = Temporary_Name(target, attempt);
    errno = 0;
    file = std::fopen(temporary.c_str(), "wbx");
    if (file == nullptr && errno != EEXIST) break;
  }
  if (file == nullptr) Fail(target, System_Reason(errno, "cannot create a file in its folder"));

  const auto discard = [&](const std::string& Reason) {
    std::fclose(file);
    std::remove(temporary.c_str());
    Fail(target, Reason);
  };

  FileSink sink(file);
  try {
    result.TrackPointCount = Write_ConvertedLines(Course.ConvertedLines, sink, Services);
  } catch (const CourseError&) {
    discard(System_Reason(sink.error(), "write failed"));
  } catch (...) {
    std::fclose(file);
    std::remove(temporary.c_str());
    throw;
  }
  errno = 0;
  if (std::fflush(file) != 0) discard(System_Reason(errno, "write failed"));
#if defined(_WIN32)
  _commit(_fileno(file));
#else
  if (::fsync(::fileno(file)) != 0 && errno != EINVAL) discard(System_Reason(errno, "write failed"));
#endif
  errno = 0;
  if (std::fclose(file) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    Fail(target, System_Reason(error, "write failed"));
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    std::remove(temporary.c_str());
    Fail(target, ec.message());
  }
  return result;
}

void Ignore_FileSizeSignal() noexcept {
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace korvelin
