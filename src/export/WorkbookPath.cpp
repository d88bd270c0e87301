/*
 * Builds the path for a new workbook from the course's name and a local time stamp. The folder is
 * made ready first, then numbered names are tried until one is free; the path is returned without
 * reserving it.
 */
#include "export/WorkbookPath.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "course/CourseError.h"
#include "course/SystemFile.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

std::string Course_Name(const std::string& CoursePath) {
  std::string name = Path_Text(File_Path(CoursePath).stem());
  for (char& c : name) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are left as they are.
    if (b < 0x20 || b == 0x7F || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) c = '_';
  }
  return name.empty() ? std::string("Korvelin") : name;
}

std::string Local_Stamp(std::chrono::system_clock::time_point Now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(Now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  char text[32];
  // Hyphens separate the time because a colon may not stand in a file name; the 19 characters fit
  // the buffer.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local) == 0) return "0000-00-00 00-00-00";
  return text;
}

}  // namespace

std::string New_WorkbookPath(const std::string& Folder, const std::string& CoursePath,
                             std::chrono::system_clock::time_point Now) {
  const fs::path folder = File_Path(Folder);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A folder that already exists is no error for create_directories.
  if (ec || !fs::is_directory(folder))
    throw CourseError(0, Message(MessageId::ReasonCannotUseWorkbookFolder,
                                 {Folder, ec ? Message(ec.message()) : Message(MessageId::ReasonNotAFolder, {})}));

  const std::string base = Course_Name(CoursePath) + " " + Local_Stamp(Now);
  for (int counter = 1;; ++counter) {
    const std::string name = counter == 1 ? base + ".xlsx" : base + " (" + std::to_string(counter) + ").xlsx";
    const fs::path candidate = folder / File_Path(name);
    // The link itself is examined, so a link whose target is gone still counts as a taken name.
    if (!fs::exists(fs::symlink_status(candidate, ec))) return Path_Text(candidate);
  }
}

}  // namespace korvelin
