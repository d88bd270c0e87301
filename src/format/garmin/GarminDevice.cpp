/*
 * Reads a unit's XML description to learn its model and where on its volume new course files go,
 * in which format and with which file ending. Read_GarminDeviceFile looks through the data types
 * for a FIT course folder and a Training Center one, with File_For picking the entry that accepts
 * files. The chosen path goes through Volume_Folder, which admits only relative paths that stay
 * inside the volume. A description that cannot be used is refused with a CourseError, while one
 * that merely lists no course folder gives a result without Courses.
 */
#include "format/garmin/GarminDevice.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include <pugixml.hpp>

#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "format/XmlElements.h"

namespace korvelin {
namespace {

// The trimmed text of Node's child Name (empty when there is none).
std::string Child_Text(const pugi::xml_node& Node, std::string_view Name) {
  const pugi::xml_node child = Child(Node, Name);
  return child ? std::string(Trimmed(child.child_value())) : std::string();
}

// The 1-based line of an offset into Bytes.
long long Line_At(std::string_view Bytes, std::ptrdiff_t Offset) {
  // A negative offset means the position is unknown and gives 0, the value also used for errors
  // tied to no line.
  if (Offset < 0) return 0;
  const std::size_t end = std::min(Bytes.size(), static_cast<std::size_t>(Offset));
  return 1 + std::count(Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n');
}

// Compares ASCII ranges directly, so the answer does not depend on the locale and the bytes of
// accented letters fail.
bool Is_AlphaNumeric(char C) noexcept {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
}

// The folder Path (parts between '/' or '\') as parts joined with '/'; empty (with Why set)
// when it names no folder inside the volume.
std::string Volume_Folder(std::string_view Path, std::string& Why) {
  if (Path.empty()) {
    Why = "names no folder";
    return {};
  }
  // The second test catches drive paths such as "C:\Garmin" and also "C:Garmin", which has no
  // leading separator.
  if (Path.front() == '/' || Path.front() == '\\' || (Path.size() >= 2 && Path[1] == ':')) {
    Why = "is not a folder on the unit (an absolute path)";
    return {};
  }
  std::string folder;
  std::size_t start = 0;
  // The bound includes Path.size() because a path ending in a separator leaves start exactly
  // there; substr then gives an empty part, which is skipped.
  while (start <= Path.size()) {
    std::size_t end = Path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = Path.size();
    const std::string_view part = Path.substr(start, end - start);
    start = end + 1;
    // Doubled separators and "." vanish: "Garmin//./NewFiles\" becomes "Garmin/NewFiles".
    if (part.empty() || part == ".") continue;
    // Refused wherever it stands, even in "a/../b", which would stay inside the volume.
    if (part == "..") {
      Why = "climbs out of the unit's folders";
      return {};
    }
    if (part.find(':') != std::string_view::npos) {
      Why = "is not a folder on the unit (a drive or a stream)";
      return {};
    }
    if (!folder.empty()) folder.push_back('/');
    folder.append(part);
  }
  // Reached with nothing kept when the path held only separators and dots, such as "./".
  if (folder.empty()) Why = "names no folder";
  return folder;
}

// The File of DataType whose TransferDirection is one of Directions (in that order of
// preference), or none.
pugi::xml_node File_For(const pugi::xml_node& DataType, std::initializer_list<std::string_view> Directions) {
  // Directions form the outer loop, so preference beats document order: an InputToUnit file listed
  // second still wins over an InputOutput one listed first. A File without a Location and Path is
  // passed over.
  for (const std::string_view direction : Directions)
    for (const pugi::xml_node& file : DataType.children())
      if (Is_Named(file, "File") && Child_Text(file, "TransferDirection") == direction &&
          Child(Child(file, "Location"), "Path"))
        return file;
  return pugi::xml_node();
}

}  // namespace

GarminDeviceFile Read_GarminDeviceFile(std::string_view Bytes, const std::string& Path) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(Bytes.data(), Bytes.size(), pugi::parse_default);
  if (!parsed)
    throw CourseError(Line_At(Bytes, parsed.offset),
                      Message(MessageId::ReasonNotADeviceDescription, {parsed.description()}), Path);
  const pugi::xml_node device = document.document_element();
  if (!Is_Named(device, "Device")) throw CourseError(0, Message(MessageId::ReasonDeviceRootNotDevice, {}), Path);

  GarminDeviceFile result;
  // Left empty when the description gives no model; that is not an error.
  result.Model = Child_Text(Child(device, "Model"), "Description");

  // Each data type's folder for new files, the first of its kind in the file.
  pugi::xml_node fitFile, trainingCenterFile;
  // A data type without a usable File leaves its node null, so a later one of the same name still
  // gets its turn.
  for (const pugi::xml_node& dataType : Child(device, "MassStorageMode").children()) {
    if (!Is_Named(dataType, "DataType")) continue;
    const std::string name = Child_Text(dataType, "Name");
    if (name == "FIT_TYPE_6" && !fitFile)
      fitFile = File_For(dataType, {"InputToUnit", "InputOutput"});
    else if (name == "FitnessCourses" && !trainingCenterFile)
      trainingCenterFile = File_For(dataType, {"InputToUnit", "InputOutput"});
  }
  // FIT wins whenever both are there, whichever comes first in the document.
  const pugi::xml_node file = fitFile ? fitFile : trainingCenterFile;
  if (!file) return result;

  UnitCourseFolder courses;
  courses.Kind = fitFile ? UnitCourseKind::Fit : UnitCourseKind::TrainingCenter;
  const pugi::xml_node location = Child(file, "Location");
  const pugi::xml_node pathNode = Child(location, "Path");
  const std::string folderText(Trimmed(pathNode.child_value()));
  std::string why;
  courses.Folder = Volume_Folder(folderText, why);
  // An empty folder is the sign of refusal, and why then holds the reason shown along with the
  // path as written.
  if (courses.Folder.empty())
    throw CourseError(Line_At(Bytes, pathNode.offset_debug()),
                      Message(MessageId::ReasonDeviceFolderUnusable, {folderText, why}), Path);
  std::string extension = Child_Text(location, "FileExtension");
  // Drops a single leading dot, so ".FIT" ends up as "fit"; a second dot would fail the check
  // below.
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  // Letters and digits only, so the ending cannot bring a separator or another dot into a file
  // name. An empty ending passes and gets its default below.
  if (!std::all_of(extension.begin(), extension.end(), Is_AlphaNumeric))
    throw CourseError(Line_At(Bytes, Child(location, "FileExtension").offset_debug()),
                      Message(MessageId::ReasonDeviceEndingUnusable, {extension}), Path);
  extension = Lower_Ascii(extension);
  // Covers both a missing FileExtension and one that was empty or just a dot.
  if (extension.empty()) extension = courses.Kind == UnitCourseKind::Fit ? "fit" : "tcx";
  courses.Extension = std::move(extension);
  result.Courses = std::move(courses);
  return result;
}

}  // namespace korvelin
