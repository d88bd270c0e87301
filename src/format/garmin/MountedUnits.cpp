/*
 * Works out which volumes to look at and keeps those that hold a Garmin device file.
 * Volumes_ToSearch takes its list from the environment or from System_Volumes, and
 * Find_MountedUnits runs Find_GarminDeviceFile on each volume of such a list. Folder listings go
 * through Entries_Of, which reports a read failure as fewer or no entries, so one bad mount
 * doesn't end the search. Nothing is remembered between calls.
 */
#include "format/garmin/MountedUnits.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "course/SystemFile.h"
#include "course/TagAccess.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace korvelin {
namespace {

// The entries directly in Folder, sorted by name; none when it cannot be read.
std::vector<std::filesystem::path> Entries_Of(const std::filesystem::path& Folder) {
  std::vector<std::filesystem::path> entries;
  std::error_code ec;
  std::filesystem::directory_iterator it(Folder, ec), end;
  // Stepping with an error code keeps a failing read from throwing. The entries gathered before
  // the failure are still returned.
  for (; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  // The system gives entries in no set order. Sorting makes results repeatable, and "first by
  // name" in Find_GarminDeviceFile rests on it.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Links are followed, so a link to a folder counts as one. A path that is missing or can't be
// examined is no folder.
bool Is_Folder(const std::filesystem::path& Path) {
  std::error_code ec;
  return std::filesystem::is_directory(Path, ec);
}

bool Is_File(const std::filesystem::path& Path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Path, ec);
}

// A mount table field with its octal escapes ("\040" for a blank) turned back into bytes.
std::string Unescaped(std::string_view Field) {
  std::string text;
  const auto octal = [](char C) { return C >= '0' && C <= '7'; };
  for (std::size_t i = 0; i < Field.size(); ++i) {
    // A backslash without three octal digits after it is kept as it stands. The bound lets an
    // escape end exactly at the end of the field.
    if (Field[i] == '\\' && i + 3 < Field.size() && octal(Field[i + 1]) && octal(Field[i + 2]) && octal(Field[i + 3])) {
      // For "\040" this is 0 * 64 + 4 * 8 + 0 = 32, a blank.
      text.push_back(
          static_cast<char>(((Field[i + 1] - '0') << 6) | ((Field[i + 2] - '0') << 3) | (Field[i + 3] - '0')));
      i += 3;
      continue;
    }
    text.push_back(Field[i]);
  }
  return text;
}

// Strictly below: "/media/usb" is below "/media", while "/media" itself and "/media2/usb" are not.
// Folder must come without a trailing slash.
bool Is_Below(std::string_view Path, std::string_view Folder) {
  return Path.size() > Folder.size() && Path.starts_with(Folder) && Path[Folder.size()] == '/';
}

#if !defined(_WIN32)
std::string User_Name() {
  // The name is copied into the result at once, because getpwuid's record may be overwritten by a
  // later call.
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_name != nullptr) return user->pw_name;
  const char* name = std::getenv("USER");
  return name != nullptr ? name : "";
}
#endif

}  // namespace

std::string Find_GarminDeviceFile(const std::string& Root) {
  for (const std::filesystem::path& folder : Entries_Of(File_Path(Root))) {
    // A matching folder without the file doesn't end the search; the next match by name is tried.
    if (!Equal_NoCase(Path_Text(folder.filename()), "garmin") || !Is_Folder(folder)) continue;
    for (const std::filesystem::path& file : Entries_Of(folder))
      if (Equal_NoCase(Path_Text(file.filename()), "garmindevice.xml") && Is_File(file)) return Path_Text(file);
  }
  return {};
}

std::vector<std::string> Removable_MountPoints(std::string_view MountsText) {
  // The transparent comparison lets count take a string_view without building a string.
  static const std::set<std::string, std::less<>> removable = {"vfat", "msdos", "exfat",  "fuseblk",
                                                               "ntfs", "ntfs3", "hfsplus"};
  std::vector<std::string> points;
  std::size_t start = 0;
  while (start < MountsText.size()) {
    std::size_t end = MountsText.find('\n', start);
    if (end == std::string_view::npos) end = MountsText.size();
    const std::string_view line = MountsText.substr(start, end - start);
    // After a last line without a newline this is one past the size, which ends the loop.
    start = end + 1;
    // device, mount point, file system type, ...
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; at < line.size() && fields.size() < 3;) {
      const std::size_t first = line.find_first_not_of(" \t", at);
      if (first == std::string_view::npos) break;
      // The last field has no blank after it, so the search gives npos, and the line's length
      // stands in.
      const std::size_t last = std::min(line.find_first_of(" \t", first), line.size());
      fields.push_back(line.substr(first, last - first));
      at = last;
    }
    if (fields.size() < 3) continue;
    // Unescaping comes after the split; done earlier, a blank inside a path would cut the path in
    // two.
    const std::string point = Unescaped(fields[1]);
    if (point.empty() || point.front() != '/') continue;
    const bool wanted = removable.count(fields[2]) != 0 || Is_Below(point, "/media") || Is_Below(point, "/run/media") ||
                        Is_Below(point, "/mnt");
    if (wanted && std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
  }
  return points;
}

std::vector<std::string> Folders_In(const std::vector<std::string>& Parents) {
  std::vector<std::string> folders;
  for (const std::string& parent : Parents)
    for (const std::filesystem::path& entry : Entries_Of(File_Path(parent)))
      if (Is_Folder(entry)) folders.push_back(Path_Text(entry));
  return folders;
}

std::vector<std::string> Mtp_Storages(const std::string& GvfsFolder) {
  // One folder per MTP unit, one folder per storage inside it.
  std::vector<std::string> units;
  // The prefix is tested on the last path component alone, so the name of GvfsFolder has no
  // influence.
  for (std::string& unit : Folders_In({GvfsFolder}))
    if (Path_Text(File_Path(unit).filename()).starts_with("mtp:host=")) units.push_back(std::move(unit));
  return Folders_In(units);
}

std::vector<std::string> System_Volumes() {
  std::vector<std::string> volumes;
#if defined(_WIN32)
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    // Bit 0 stands for drive A, so 'C' tests bit 2.
    if ((drives & (DWORD(1) << (letter - 'A'))) == 0) continue;
    const std::string root = std::string(1, letter) + ":\\";
    const UINT type = GetDriveTypeA(root.c_str());
    if (type == DRIVE_REMOVABLE || type == DRIVE_FIXED) volumes.push_back(root);
  }
#else
  std::ifstream mounts("/proc/self/mounts", std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(mounts)), std::istreambuf_iterator<char>());
  volumes = Removable_MountPoints(table);
  const std::string user = User_Name();
  std::vector<std::string> parents;
  // Folders_In goes down one level only: "/media" by itself would give "/media/USER" but not the
  // volumes inside it, so the user's folder is a parent of its own.
  if (!user.empty()) parents.push_back("/media/" + user);
  parents.push_back("/media");
  if (!user.empty()) parents.push_back("/run/media/" + user);
  std::vector<std::string> found = Folders_In(parents);
  for (std::string& storage : Mtp_Storages("/run/user/" + std::to_string(getuid()) + "/gvfs"))
    found.push_back(std::move(storage));
  // A volume in the mount table often turns up again under its parent folder. The comparison is by
  // text; Find_MountedUnits later catches different names of one folder.
  for (std::string& volume : found)
    if (std::find(volumes.begin(), volumes.end(), volume) == volumes.end()) volumes.push_back(std::move(volume));
#endif
  return volumes;
}

std::vector<std::string> Volumes_ToSearch() {
  const char* roots = std::getenv(DeviceRootsVariable);
  if (roots == nullptr || *roots == '\0') return System_Volumes();
#if defined(_WIN32)
  constexpr char separator = ';';
#else
  constexpr char separator = ':';
#endif
  std::vector<std::string> parents;
  const std::string_view list(roots);
  // Empty pieces are skipped, so "/a::/b" gives two parents. When the piece just read ends the
  // list, start becomes size + 1 and the loop stops.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(separator, start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) parents.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return Folders_In(parents);
}

std::vector<MountedUnit> Find_MountedUnits(const std::vector<std::string>& Volumes) {
  std::vector<MountedUnit> units;
  std::set<std::filesystem::path> seen;
  for (const std::string& volume : Volumes) {
    std::error_code ec;
    // canonical resolves links and fails on a path that doesn't exist; such a volume is passed
    // over.
    std::filesystem::path canonical = std::filesystem::canonical(File_Path(volume), ec);
    if (ec) continue;
    // The folder is marked before its device file is looked for, so a second name is skipped even
    // when the first one held no unit. The unit keeps the volume's name as given, not the
    // canonical one.
    if (!seen.insert(canonical).second) continue;
    std::string deviceFile = Find_GarminDeviceFile(volume);
    if (!deviceFile.empty()) units.push_back({volume, std::move(deviceFile)});
  }
  return units;
}

}  // namespace korvelin
