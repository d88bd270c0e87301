#include "convert/DeviceOutput.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"
#include "format/garmin/GarminDevice.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace korvelin {
namespace {

// The names of Folder's entries in lower case; none when it cannot be read.
std::set<std::string> Entry_Names(const std::filesystem::path& Folder) {
  std::set<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(Folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) names.insert(Lower_Ascii(Path_Text(it->path().filename())));
  return names;
}

// The entry of Folder named Name in any case that is a folder, else Folder / Name.
std::filesystem::path Folder_Part(const std::filesystem::path& Folder, const std::string& Name) {
  std::error_code ec;
  std::filesystem::directory_iterator it(Folder, ec), end;
  std::vector<std::filesystem::path> matches;
  for (; !ec && it != end; it.increment(ec))
    if (Equal_NoCase(Path_Text(it->path().filename()), Name) && it->is_directory(ec)) matches.push_back(it->path());
  if (matches.empty()) return Folder / File_Path(Name);
  // The part as spelled when it is there (a file system that tells case apart), else the
  // first by name.
  const auto exact = std::find_if(matches.begin(), matches.end(),
                                  [&](const std::filesystem::path& P) { return Path_Text(P.filename()) == Name; });
  if (exact != matches.end()) return *exact;
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

// True when Path, its links followed as far as it exists, lies in or at Root. False with
// Error set when that cannot be told (a name too long, a part that cannot be read).
bool Is_Inside(const std::filesystem::path& Path, const std::filesystem::path& Root, std::error_code& Error) {
  const std::filesystem::path root = std::filesystem::canonical(Root, Error);
  if (Error) return false;
  const std::filesystem::path path = std::filesystem::weakly_canonical(Path, Error);
  if (Error) return false;
  auto r = root.begin(), p = path.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

// Where a name of Folder below Root is longer than Root's file system allows (in bytes, as
// the system says), why; none otherwise. On Windows the system says so itself.
std::optional<CourseError> Name_TooLong(const std::filesystem::path& Folder, const std::filesystem::path& Root,
                                        const std::string& Shown) {
#if defined(_WIN32)
  (void)Folder;
  (void)Root;
  (void)Shown;
  return std::nullopt;
#else
  const long limit = ::pathconf(Root.c_str(), _PC_NAME_MAX);
  const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  for (const std::filesystem::path& part : Folder.lexically_relative(Root)) {
    const std::string name = Path_Text(part);
    if (name.size() <= most) continue;
    // Its first 40 bytes, not cutting a character of several in two.
    std::size_t shown = 40;
    while (shown > 0 && (static_cast<unsigned char>(name[shown]) & 0xC0) == 0x80) --shown;
    return CourseError(
        0, Message(MessageId::ReasonFolderNameTooLong, {name.substr(0, shown), Figure(static_cast<long long>(most))}),
        Shown);
  }
  return std::nullopt;
#endif
}

}  // namespace

UnitTarget Read_UnitTarget(const MountedUnit& Unit) {
  BytesPointer data;
  std::size_t size = 0;
  std::string reason;
  if (!Read_WholeFile(Unit.DeviceFile, data, size, reason)) throw CourseError(0, reason, Unit.DeviceFile);
  const GarminDeviceFile device = Read_GarminDeviceFile(std::string_view(data.get(), size), Unit.DeviceFile);
  if (!device.Courses) throw CourseError(0, Message(MessageId::ReasonUnitTakesNoCourses, {}), Unit.DeviceFile);
  UnitTarget target;
  target.Root = Unit.Root;
  target.Model = device.Model;
  target.Format = device.Courses->Kind == UnitCourseKind::Fit ? CourseFormat::Fit : CourseFormat::TrainingCenter;
  target.Extension = device.Courses->Extension;
  std::filesystem::path folder = File_Path(Unit.Root);
  const std::string& parts = device.Courses->Folder;
  for (std::size_t start = 0; start < parts.size();) {
    std::size_t end = parts.find('/', start);
    if (end == std::string::npos) end = parts.size();
    folder = Folder_Part(folder, parts.substr(start, end - start));
    start = end + 1;
  }
  target.Folder = Path_Text(folder);
  return target;
}

std::string Unit_FileName(std::string_view CoursePath, const UnitTarget& Unit) {
  const std::string converted = Converted_Path(CoursePath);
  if (converted.empty()) return {};
  std::string name = converted.substr(converted.find_last_of("/\\") + 1);
  name.resize(name.size() - 3);  // "crs", the ending Converted_Path gives
  name += Unit.Extension;
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
      c = '_';
  return name;
}

std::string Existing_Entry(const std::string& Folder, const std::string& Name) {
  std::error_code ec;
  std::filesystem::directory_iterator it(File_Path(Folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string entry = Path_Text(it->path().filename());
    if (Equal_NoCase(entry, Name)) return entry;
  }
  return {};
}

std::string Free_Name(const std::string& Folder, const std::string& Name) {
  const std::set<std::string> taken = Entry_Names(File_Path(Folder));
  if (taken.count(Lower_Ascii(Name)) == 0) return Name;
  const std::size_t dot = Name.rfind('.');
  const std::string stem = dot == std::string::npos ? Name : Name.substr(0, dot);
  const std::string ending = dot == std::string::npos ? std::string() : Name.substr(dot);
  for (int number = 2; number <= 999; ++number) {
    std::string candidate = stem + " " + std::to_string(number) + ending;
    if (taken.count(Lower_Ascii(candidate)) == 0) return candidate;
  }
  throw CourseError(0, Message(MessageId::ReasonUnitNameTaken, {Name}), Folder);
}

ConversionResult Write_CourseToUnit(const LoadedCourse& Course, const UnitTarget& Unit, const std::string& FileName,
                                    Services& Services, const FitCourseOptions& Fit) {
  if (FileName.empty() || FileName == "." || FileName == ".." || FileName.find_first_of("/\\") != std::string::npos)
    throw CourseError(0, Message(MessageId::ReasonNoFileNameForUnit, {FileName}), Unit.Folder);
  const std::filesystem::path folder = File_Path(Unit.Folder);
  const std::filesystem::path root = File_Path(Unit.Root);
  const auto outside = [&] {
    return CourseError(0, Message(MessageId::ReasonFolderOutsideVolume, {Unit.Root}), Unit.Folder);
  };
  const auto check = [&] {
    if (std::optional<CourseError> tooLong = Name_TooLong(folder, root, Unit.Folder)) throw *tooLong;
    std::error_code why;
    if (Is_Inside(folder, root, why)) return;
    if (why == std::errc::filename_too_long)
      throw CourseError(0, Message(MessageId::ReasonFolderPathNameTooLong, {why.message()}), Unit.Folder);
    if (why) throw CourseError(0, Message(MessageId::ReasonCannotFollowUnitFolder, {why.message()}), Unit.Folder);
    throw outside();
  };
  check();
  // The folders that are made, so that their names are on the disk before the course is.
  std::vector<std::filesystem::path> made;
  std::error_code ec;
  for (std::filesystem::path part = folder; !part.empty() && !std::filesystem::exists(part, ec) && !ec;
       part = part.parent_path()) {
    made.push_back(part);
    if (part == part.parent_path()) break;
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) throw CourseError(0, Message(MessageId::ReasonCannotMakeUnitFolder, {ec.message()}), Unit.Folder);
  check();
  for (auto part = made.rbegin(); part != made.rend(); ++part) {
    const std::string unsynced = Sync_Folder(Path_Text(part->parent_path()));
    if (!unsynced.empty())
      throw CourseError(0, Message(MessageId::ReasonCannotMakeUnitFolder, {unsynced}), Unit.Folder);
  }
  return Write_ConvertedCourseTo(Course, Unit.Format, Path_Text(folder / File_Path(FileName)), Services, Fit);
}

}  // namespace korvelin
