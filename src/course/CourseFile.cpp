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

}  // namespace

std::string Read_FileBytes(const std::string& Path) {
  std::error_code ec;
  const auto status = std::filesystem::status(Path, ec);
  if (ec) Fail(Path, ec.message());
  if (std::filesystem::is_directory(status)) Fail(Path, "it is a folder, not a file");
  if (!std::filesystem::is_regular_file(status)) Fail(Path, "it is not a regular file");

  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path.c_str(), "rb"));
  if (!file) Fail(Path, errno != 0 ? std::strerror(errno) : "cannot open the file");

  // Read straight into the result, sized from the file; then go on in chunks in case the
  // file grew since its size was taken.
  std::string bytes;
  const auto size = std::filesystem::file_size(Path, ec);
  if (!ec && size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  }
  char chunk[1 << 16];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
    bytes.append(chunk, got);
  if (std::ferror(file.get())) Fail(Path, errno != 0 ? std::strerror(errno) : "read error");
  return bytes;
}

LineList Split_Lines(std::string_view Bytes, Services& Services) {
  LineList lines;
  const char* const begin = Bytes.data();
  const char* const end = begin + Bytes.size();
  // The next CR and the next LF at or after the line start, each found with memchr and
  // kept until the scan passes it (a CR LF file needs both on every line).
  const auto next = [end](const char* From, char C) {
    const void* hit = From < end ? std::memchr(From, C, static_cast<std::size_t>(end - From)) : nullptr;
    return hit != nullptr ? static_cast<const char*>(hit) : end;
  };
  const char* start = begin;
  const char* cr = next(start, '\r');
  const char* lf = next(start, '\n');
  while (start < end) {
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
    const char* const stop = cr < lf ? cr : lf;
    if (stop == end) break;
    lines.emplace_back(start, static_cast<std::size_t>(stop - start));
    Services.Process_PendingEvents();
    start = stop + ((stop == cr && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
  }
  // A last line without a line end is still a line; an empty file is one empty line.
  if (start < end || lines.empty()) {
    lines.emplace_back(start, static_cast<std::size_t>(end - start));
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
  LineList lines = Split_Lines(Read_FileBytes(Path), Services);
  const std::int32_t count = Count_TrackPoints(lines);
  Course.CourseLines = std::move(lines);
  Course.TrackPointCount = count;
}

}  // namespace korvelin
