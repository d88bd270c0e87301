// Writing a converted course onto a mounted Garmin unit: into the folder and in the format
// its GarminDevice.xml names (format/garmin/GarminDevice.h), under a name its file system
// takes, never anywhere outside the unit's volume.
#pragma once

#include <string>
#include <string_view>

#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "course/Services.h"
#include "format/garmin/MountedUnits.h"

namespace korvelin {

// Where and how courses go on one unit.
struct UnitTarget {
  std::string Root;   // the volume's root folder
  std::string Model;  // the unit's model as it names itself; may be empty
  // The course folder: Root, then the parts the unit names, each as the volume already
  // spells it where it exists in another case (a missing part is made when writing).
  std::string Folder;
  CourseFormat Format = CourseFormat::Fit;
  std::string Extension;  // the file ending without its dot, in lower case ("fit", "tcx")
};

// Reads Unit's GarminDevice.xml for where its courses go. Throws CourseError naming the
// file when it cannot be read, is no device description or names a folder outside the
// volume (Read_GarminDeviceFile), and "takes no courses ..." when it lists no folder for
// them. Nothing is written.
[[nodiscard]] UnitTarget Read_UnitTarget(const MountedUnit& Unit);

// The file name the converted course of CoursePath takes on Unit: that of Converted_Path
// with the unit's ending ("Ride(conv).fit", "Ride(conv).tcx"), each character that a FAT
// volume does not take in a name (control characters and "*/:<>?\|) as '_'. Empty when
// Converted_Path is.
[[nodiscard]] std::string Unit_FileName(std::string_view CoursePath, const UnitTarget& Unit);

// The name of the entry of Folder that is Name ignoring ASCII case (as a FAT volume, where
// they are one file), or empty when there is none or Folder cannot be read.
[[nodiscard]] std::string Existing_Entry(const std::string& Folder, const std::string& Name);

// Name when no entry of Folder takes it (ignoring ASCII case), else the first free of
// "<stem> 2.<ending>", "<stem> 3.<ending>", ... Throws CourseError when 999 are taken.
[[nodiscard]] std::string Free_Name(const std::string& Folder, const std::string& Name);

// Writes Course's converted course in Unit.Format as FileName (a bare name) into
// Unit.Folder, making the folders it lacks, through the one replace helper: an existing
// file of that name is replaced whole, and an interrupted write (a pulled cable) leaves
// nothing of the new file. When it returns, the course, its folder and each folder made (in
// its parent) are forced to disk: the unit may be unplugged. Throws CourseError, before
// anything is made, when the folder would lie outside Unit.Root once links are followed,
// when a folder's name is longer than the unit's file system allows (or its path cannot be
// followed: the system's reason), or FileName is no bare name; and as
// Write_ConvertedCourseTo does when writing fails. The caller chooses FileName
// (Unit_FileName, Free_Name) and serialises writes that could take the same name. Fit as
// Write_ConvertedCourseTo takes it.
[[nodiscard]] ConversionResult Write_CourseToUnit(const LoadedCourse& Course, const UnitTarget& Unit,
                                                  const std::string& FileName, Services& Services,
                                                  const FitCourseOptions& Fit = {});

}  // namespace korvelin
