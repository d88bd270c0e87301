#include "course/CourseFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "course/CourseError.h"
#include "course/TagAccess.h"

namespace korvelin {
namespace {

struct FileCloser {
  void operator()(std::FILE* File) const noexcept { std::fclose(File); }
};

[[noreturn]] void Fail(const std::string& Path, const std::string& Reason) {
  throw CourseError(0, "cannot read \"" + Path + "\": " + Reason);
}

std::string Read_AllBytes(const std::string& Path) {
  std::error_code ec;
  const auto status = std::filesystem::status(Path, ec);
  if (ec) Fail(Path, ec.message());
  if (std::filesystem::is_directory(status)) Fail(Path, "it is a folder, not a file");
  if (!std::filesystem::is_regular_file(status)) Fail(Path, "it is not a regular file");

  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path.c_str(), "rb"));
  if (!file) Fail(Path, errno != 0 ? std::strerror(errno) : "cannot open the file");

  std::string bytes;
  const auto size = std::filesystem::file_size(Path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) Fail(Path, errno != 0 ? std::strerror(errno) : "read error");
  return bytes;
}

}  // namespace

LineList Split_Lines(std::string_view Bytes, Services& Services) {
  LineList lines;
  const char* const data = Bytes.data();
  const std::size_t size = Bytes.size();
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < size) {
    const char c = data[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(data + start, i - start);
    Services.Process_PendingEvents();
    i += (c == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // A last line without a line end is still a line; an empty file is one empty line.
  if (start < size || lines.empty()) {
    lines.emplace_back(data + start, size - start);
    Services.Process_PendingEvents();
  }
  return lines;
}

std::int32_t Count_TrackPoints(const LineList& Lines) noexcept {
  std::int32_t count = 0;
  for (const std::string& line : Lines)
    if (Contains_NoCase(line, "<Trackpoint>")) ++count;
  return count;
}

void Read_CourseFile(const std::string& Path, Variables& Course, Services& Services) {
  LineList lines = Split_Lines(Read_AllBytes(Path), Services);
  const std::int32_t count = Count_TrackPoints(lines);
  Course.CourseLines = std::move(lines);
  Course.TrackPointCount = count;
}

}  // namespace korvelin
