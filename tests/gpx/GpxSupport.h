// What the tests of routes from GPX read back: the track points and course points of a
// converted course, the waypoints of a GPX file, and the load of a GPX text through the one
// load entry.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "convert/Load.h"
#include "course/Values.h"
#include "others/SoundCourse.h"

namespace korvelin::test {

struct CueRead {
  std::string Name, Type, Notes;
  TrackSample At;
};

struct CourseRead {
  std::vector<TrackSample> Track;
  std::vector<CueRead> Cues;
};

inline TrackSample Fix_Of(const pugi::xml_node& Node) {
  TrackSample fix;
  fix.Time = Read_SerialTime(Node.child_value("Time")).value_or(0);
  const pugi::xml_node position = Node.child("Position");
  fix.Latitude = Read_Number(position.child_value("LatitudeDegrees")).value_or(0);
  fix.Longitude = Read_Number(position.child_value("LongitudeDegrees")).value_or(0);
  return fix;
}

// The track points and course points of the course Bytes (empty when it is not XML).
inline CourseRead Read_Course(std::string_view Bytes) {
  CourseRead read;
  pugi::xml_document document;
  if (!document.load_buffer(Bytes.data(), Bytes.size())) return read;
  const pugi::xml_node course = document.document_element().child("Courses").child("Course");
  for (const pugi::xml_node& point : course.child("Track").children("Trackpoint")) read.Track.push_back(Fix_Of(point));
  for (const pugi::xml_node& cue : course.children("CoursePoint"))
    read.Cues.push_back({cue.child_value("Name"), cue.child_value("PointType"), cue.child_value("Notes"), Fix_Of(cue)});
  return read;
}

struct WaypointRead {
  std::string Name;
  double Latitude = 0;
  double Longitude = 0;
};

// The waypoints of the GPX text Gpx, elements matched without their prefix.
inline std::vector<WaypointRead> Read_Waypoints(std::string_view Gpx) {
  const auto local = [](const pugi::xml_node& Node) {
    const std::string_view name = Node.name();
    return name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1);
  };
  std::vector<WaypointRead> waypoints;
  pugi::xml_document document;
  if (!document.load_buffer(Gpx.data(), Gpx.size())) return waypoints;
  for (const pugi::xml_node& node : document.document_element().children()) {
    if (local(node) != "wpt") continue;
    WaypointRead waypoint;
    for (const pugi::xml_node& child : node.children())
      if (local(child) == "name") waypoint.Name = child.child_value();
    waypoint.Latitude = node.attribute("lat").as_double();
    waypoint.Longitude = node.attribute("lon").as_double();
    waypoints.push_back(waypoint);
  }
  return waypoints;
}

inline LoadedCourse Load_Gpx(const std::string& Text, const std::string& Name,
                             const LoadOptions& Options = LoadOptions()) {
  NullServices services;
  return Load_CourseBytes(Text, Name, services, Options);
}

}  // namespace korvelin::test
