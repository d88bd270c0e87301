// Fake Garmin units for the tests of the device commands: a unit is a folder the test makes,
// with a Garmin folder (in the case the test names) holding a GarminDevice.xml of a kind
// written here: a newer unit that takes FIT courses in GARMIN/NEWFILES, an Edge 705-like one
// that takes Training Center courses in Garmin/Courses, one with a namespace prefix, one
// whose course folder climbs out of the unit.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace korvelin::test {

// One File entry of a DataType in a GarminDevice.xml.
struct UnitFileEntry {
  std::string DataType;   // "FIT_TYPE_6", "FitnessCourses", ...
  std::string Path;       // Location/Path as the unit writes it
  std::string Extension;  // Location/FileExtension
  std::string Direction;  // TransferDirection
};

// A GarminDevice.xml describing Model with Entries (grouped by data type, in their order).
// Prefix (e.g. "g") puts every element in the device namespace under that prefix; empty for
// the default namespace.
inline std::string Device_Xml(const std::string& Model, const std::vector<UnitFileEntry>& Entries,
                              const std::string& Prefix = std::string()) {
  const std::string p = Prefix.empty() ? std::string() : Prefix + ":";
  const std::string ns = Prefix.empty() ? "xmlns" : "xmlns:" + Prefix;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n<" + p + "Device " + ns +
                    "=\"http://www.garmin.com/xmlschemas/GarminDevice/v2\"\r\n"
                    "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n";
  xml += "  <" + p + "Model>\r\n    <" + p + "PartNumber>006-B0000-00</" + p + "PartNumber>\r\n    <" + p +
         "SoftwareVersion>310</" + p + "SoftwareVersion>\r\n    <" + p + "Description>" + Model + "</" + p +
         "Description>\r\n  </" + p + "Model>\r\n  <" + p + "Id>3900000000</" + p + "Id>\r\n  <" + p +
         "MassStorageMode>\r\n";
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const bool opens = i == 0 || Entries[i - 1].DataType != Entries[i].DataType;
    const bool closes = i + 1 == Entries.size() || Entries[i + 1].DataType != Entries[i].DataType;
    const UnitFileEntry& e = Entries[i];
    if (opens) xml += "    <" + p + "DataType>\r\n      <" + p + "Name>" + e.DataType + "</" + p + "Name>\r\n";
    xml += "      <" + p + "File>\r\n        <" + p + "Location>\r\n          <" + p + "Path>" + e.Path + "</" + p +
           "Path>\r\n          <" + p + "FileExtension>" + e.Extension + "</" + p + "FileExtension>\r\n        </" + p +
           "Location>\r\n        <" + p + "TransferDirection>" + e.Direction + "</" + p +
           "TransferDirection>\r\n      </" + p + "File>\r\n";
    if (closes) xml += "    </" + p + "DataType>\r\n";
  }
  xml += "  </" + p + "MassStorageMode>\r\n</" + p + "Device>\r\n";
  return xml;
}

// A newer unit: FIT courses go to GARMIN/NEWFILES, the unit keeps its own in GARMIN/COURSES.
inline std::string Newer_UnitXml() {
  return Device_Xml("Edge 530", {{"FIT_TYPE_4", "GARMIN/ACTIVITY", "FIT", "OutputFromUnit"},
                                 {"FIT_TYPE_6", "GARMIN/COURSES", "FIT", "OutputFromUnit"},
                                 {"FIT_TYPE_6", "GARMIN/NEWFILES", "FIT", "InputToUnit"}});
}

// An Edge 705-like unit: Training Center courses in Garmin/Courses, both ways.
inline std::string Edge705_UnitXml() {
  return Device_Xml("EDGE705", {{"FitnessHistory", "Garmin/History", "tcx", "OutputFromUnit"},
                                {"FitnessCourses", "Garmin/Courses", "tcx", "InputOutput"}});
}

// A unit with its GarminDevice.xml Xml in a Garmin folder named GarminFolder inside Root /
// Volume (made with the folders it needs); returns the volume's folder.
inline std::filesystem::path Make_Unit(const std::filesystem::path& Root, const std::string& Volume,
                                       const std::string& Xml, const std::string& GarminFolder = "GARMIN",
                                       const std::string& FileName = "GarminDevice.xml") {
  const std::filesystem::path volume = Root / Volume;
  std::filesystem::create_directories(volume / GarminFolder);
  Write_Bytes(volume / GarminFolder / FileName, Xml);
  return volume;
}

// Every regular file below Folder, as paths relative to it with '/', sorted.
inline std::vector<std::string> Files_Below(const std::filesystem::path& Folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(Folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), Folder).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

// Sets an environment variable (for this process and the programs it starts) for the life
// of the object, then puts the earlier value back.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* Name, const std::string& Value) : name_(Name) {
    if (const char* old = std::getenv(Name)) old_ = old;
    Set(Value.c_str());
  }
  ~EnvironmentValue() { Set(old_ ? old_->c_str() : nullptr); }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

 private:
  void Set(const char* Value) {
#if defined(_WIN32)
    _putenv_s(name_, Value != nullptr ? Value : "");
#else
    if (Value != nullptr)
      setenv(name_, Value, 1);
    else
      unsetenv(name_);
#endif
  }
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace korvelin::test
