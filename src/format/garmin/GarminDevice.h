// What a Garmin unit's own description, the GarminDevice.xml in its Garmin folder, says
// about where a course goes on it: the folder, relative to the volume's root, the file
// ending, and whether the unit takes FIT courses or Training Center files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvelin {

// The kind of course file a unit takes.
enum class UnitCourseKind {
  Fit,             // a FIT course (the data type FIT_TYPE_6)
  TrainingCenter,  // a Training Center course (the data type FitnessCourses, older units)
};

// Where new courses go on a unit.
struct UnitCourseFolder {
  UnitCourseKind Kind = UnitCourseKind::Fit;
  // The folder relative to the volume's root, its parts joined with '/', never empty, never
  // absolute and without any "." or ".." part (e.g. "GARMIN/NEWFILES").
  std::string Folder;
  // The file ending without its dot, in lower case, letters and digits only ("fit", "tcx",
  // "crs"); "fit" or "tcx" when the unit names none.
  std::string Extension;
};

struct GarminDeviceFile {
  // The unit's model as it names itself (Device/Model/Description), or empty.
  std::string Model;
  // Where new courses go; none when the unit lists no course data type with a folder that
  // takes files (a unit that takes no courses).
  std::optional<UnitCourseFolder> Courses;
};

// Reads the GarminDevice.xml Bytes (Path only names it in errors). Elements are matched by
// their local names, so a namespace and its prefix do not matter. Under
// Device/MassStorageMode it takes, in this order of preference: the File of the DataType
// named FIT_TYPE_6 whose TransferDirection is InputToUnit, else InputOutput (a FIT course);
// else the File of the DataType FitnessCourses with InputToUnit or InputOutput (a Training
// Center course). A Location/Path may use '/' or '\' between its parts.
// Throws CourseError (with Path and the parser's line) when the bytes are not well-formed
// XML or have no Device root; and (line of the Path element) when the chosen folder is
// empty, absolute (a leading separator, a drive letter) or climbs out of the volume (a ".."
// part), or its FileExtension holds anything but letters and digits: what a unit's file
// says never makes the program write outside the unit.
[[nodiscard]] GarminDeviceFile Read_GarminDeviceFile(std::string_view Bytes, const std::string& Path);

}  // namespace korvelin
