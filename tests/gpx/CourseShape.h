// The shape a course made from GPX must have for Training Center, checked without the schema
// (which lies beside the checkout and may be missing): the elements a course needs, in the
// order the schema demands, names within their lengths, point types from the schema's list,
// values that read as numbers and times within their ranges.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "course/CourseNames.h"
#include "course/Values.h"

namespace korvelin::test {

// The element names of Node's element children, in order.
inline std::vector<std::string> Child_Names(const pugi::xml_node& Node) {
  std::vector<std::string> names;
  for (const pugi::xml_node& child : Node.children())
    if (child.type() == pugi::node_element) names.emplace_back(child.name());
  return names;
}

// Whether Names follow the order of Allowed, each name of Allowed occurring between Least
// and Most times (Most 0 for unbounded).
struct ChildRule {
  const char* Name;
  int Least;
  int Most;
};
inline bool Follows(const std::vector<std::string>& Names, const std::vector<ChildRule>& Allowed) {
  std::size_t at = 0;
  for (const ChildRule& rule : Allowed) {
    int count = 0;
    while (at < Names.size() && Names[at] == rule.Name) ++at, ++count;
    if (count < rule.Least || (rule.Most > 0 && count > rule.Most)) return false;
  }
  return at == Names.size();
}

inline std::string Joined(const std::vector<std::string>& Names) {
  std::string text;
  for (const std::string& name : Names) text += (text.empty() ? "" : " ") + name;
  return text;
}

// An xsd:token of Least to Most characters: no blank at either end, no run of blanks, no
// tab or line end.
inline bool Is_Token(std::string_view Text, std::size_t Least, std::size_t Most) {
  if (Text.find_first_of("\t\r\n") != std::string_view::npos || Text.find("  ") != std::string_view::npos) return false;
  if (!Text.empty() && (Text.front() == ' ' || Text.back() == ' ')) return false;
  const std::size_t count = Character_Count(Text);
  return count >= Least && count <= Most;
}

class ShapeCheck {
 public:
  // The complaints about the course Bytes, empty when it has the shape.
  std::vector<std::string> Check(const std::string& Bytes) {
    complaints_.clear();
    pugi::xml_document document;
    if (!document.load_buffer(Bytes.data(), Bytes.size())) return {"not well-formed"};
    const pugi::xml_node root = document.document_element();
    Expect(std::string_view(root.name()) == "TrainingCenterDatabase", "root is not TrainingCenterDatabase");
    Expect(std::string_view(root.attribute("xmlns").value()) ==
               "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2",
           "not in the Training Center v2 namespace");
    Order(root, {{"Courses", 1, 1}});
    const pugi::xml_node courses = root.child("Courses");
    Order(courses, {{"Course", 1, 1}});
    const pugi::xml_node course = courses.child("Course");
    Order(course, {{"Name", 1, 1}, {"Lap", 0, 0}, {"Track", 1, 1}, {"CoursePoint", 0, 0}});
    Expect(Is_Token(course.child_value("Name"), 1, CourseNameLimit),
           "course name \"" + std::string(course.child_value("Name")) + "\" is not 1 to 15 characters");
    for (const pugi::xml_node& lap : course.children("Lap")) {
      Order(lap, {{"TotalTimeSeconds", 1, 1},
                  {"DistanceMeters", 1, 1},
                  {"BeginPosition", 0, 1},
                  {"EndPosition", 0, 1},
                  {"Intensity", 1, 1}});
      Number(lap.child("TotalTimeSeconds"), 0, 1e12);
      Number(lap.child("DistanceMeters"), 0, 1e12);
      for (const char* end : {"BeginPosition", "EndPosition"})
        if (lap.child(end)) Position(lap.child(end));
      Expect(std::string_view(lap.child_value("Intensity")) == "Active", "lap intensity is not Active");
    }
    const pugi::xml_node track = course.child("Track");
    Order(track, {{"Trackpoint", 1, 0}});
    for (const pugi::xml_node& point : track.children("Trackpoint")) {
      Order(point, {{"Time", 1, 1}, {"Position", 1, 1}, {"AltitudeMeters", 1, 1}, {"DistanceMeters", 1, 1}});
      Time(point.child("Time"));
      Position(point.child("Position"));
      Number(point.child("AltitudeMeters"), -1e5, 1e5);
      Number(point.child("DistanceMeters"), 0, 1e12);
    }
    std::set<std::string> names;
    for (const pugi::xml_node& cue : course.children("CoursePoint")) {
      Order(cue, {{"Name", 1, 1},
                  {"Time", 1, 1},
                  {"Position", 1, 1},
                  {"AltitudeMeters", 0, 1},
                  {"PointType", 1, 1},
                  {"Notes", 0, 1}});
      const std::string name = cue.child_value("Name");
      Expect(Is_Token(name, 1, CoursePointNameLimit), "course point name \"" + name + "\" is not 1 to 10 characters");
      Expect(names.insert(name).second, "course point name \"" + name + "\" given twice");
      Time(cue.child("Time"));
      Position(cue.child("Position"));
      static const std::set<std::string> types = {"Generic",      "Summit",       "Valley",        "Water",
                                                  "Food",         "Danger",       "Left",          "Right",
                                                  "Straight",     "First Aid",    "4th Category",  "3rd Category",
                                                  "2nd Category", "1st Category", "Hors Category", "Sprint"};
      Expect(types.contains(cue.child_value("PointType")),
             "point type \"" + std::string(cue.child_value("PointType")) + "\" is not Training Center's");
    }
    return complaints_;
  }

 private:
  void Expect(bool Holds, const std::string& Complaint) {
    if (!Holds) complaints_.push_back(Complaint);
  }
  void Order(const pugi::xml_node& Node, const std::vector<ChildRule>& Allowed) {
    const std::vector<std::string> names = Child_Names(Node);
    Expect(Follows(names, Allowed), std::string("<") + Node.name() + "> holds " + Joined(names));
  }
  void Number(const pugi::xml_node& Node, double Least, double Most) {
    const std::optional<double> value = Read_Number(Node.child_value());
    Expect(value && *value >= Least && *value <= Most,
           std::string("<") + Node.name() + "> \"" + Node.child_value() + "\" is out of range");
  }
  void Time(const pugi::xml_node& Node) {
    const std::string text = Node.child_value();
    // xsd:dateTime as this program writes it: yyyy-mm-ddThh:mm:ssZ.
    Expect(text.size() == 20 && text[10] == 'T' && text[19] == 'Z' && Read_SerialTime(text),
           "<Time> \"" + text + "\" is not a time");
  }
  void Position(const pugi::xml_node& Node) {
    Order(Node, {{"LatitudeDegrees", 1, 1}, {"LongitudeDegrees", 1, 1}});
    Number(Node.child("LatitudeDegrees"), -90, 90);
    const std::optional<double> longitude = Read_Number(Node.child_value("LongitudeDegrees"));
    Expect(longitude && *longitude >= -180 && *longitude < 180, "longitude out of range");
  }

  std::vector<std::string> complaints_;
};

}  // namespace korvelin::test
