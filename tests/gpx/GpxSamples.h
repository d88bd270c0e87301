// The GPX files of our own that every conversion check runs on (GpxCourseTest), and that
// scripts/windows converts with both builds to compare the bytes (gpx_sample_files writes
// them out), with the waypoints they share.
#pragma once

#include <string>
#include <vector>

#include "gpx/GpxFixtures.h"
#include "support/TestSupport.h"

namespace korvelin::test {

// Waypoints beside a track of 40 spots: near and far, accented and repeated names, types.
inline std::vector<GpxMark> Sample_Marks() {
  return {
      {"Water", 1500, 12, "", "Drinking Water"},
      {"Sommet du Col de la Forclaz", 900, 5, "summit", ""},
      {"Water", 300, -20, "WATER", ""},
      {"Straße", 2100, 40, "", "Left"},
      {"Far &amp; away", 1200, 400, "Danger", ""},
      {"Øresund  \n bro", 1800, 30, "first aid", ""},
      {"", 600, 3, "", ""},
      {"Water", 2300, 0, "Water", ""},
  };
}

struct NamedGpx {
  std::string Name;
  std::string Text;
};

// The GPX files every conversion check runs on.
inline std::vector<NamedGpx> Gpx_Fixtures() {
  std::vector<NamedGpx> fixtures;
  // By hand: a route without times, some points without elevation, waypoints near and far.
  fixtures.push_back({"hand-route.gpx", Read_Bytes(Data_File("hand-route.gpx"))});

  // A track with times in two segments, in GPX 1.0.
  fixtures.push_back(
      {"timed-track.gpx",
       Gpx_Document(Track_Element("Morning", {Spots(20, 70, 7), Spots(12, 70, 7, 1400, 147)}), GpxForm::Version10)});

  // A track without times, every third point without elevation.
  std::vector<GpxSpot> untimed = Spots(30, 90);
  for (std::size_t k = 1; k < untimed.size(); k += 3) untimed[k].Elevation.reset();
  fixtures.push_back({"untimed-track.gpx", Gpx_Document(Track_Element("", {untimed}))});

  // Waypoints beside a timed track: near and far, accented and repeated names, types.
  const std::string marks = Waypoint_Elements(Sample_Marks());
  fixtures.push_back({"waypoints.gpx", Gpx_Document(marks + Track_Element("Cues", {Spots(40, 60, 6)}))});
  fixtures.push_back(
      {"prefixed.gpx", Gpx_Document(marks + Track_Element("Cues", {Spots(40, 60, 6)}), GpxForm::Prefixed)});

  // Several tracks and a route: the first track is converted.
  fixtures.push_back({"several.gpx", Gpx_Document(Route_Element("Route", Spots(5, 100, 0, 3000)) +
                                                  Track_Element("First", {Spots(10, 80, 8)}) +
                                                  Track_Element("Second", {Spots(10, 80, 8, 2000)}))});

  // A route with kilometre steps and no elevation at all, in GPX 1.0.
  std::vector<GpxSpot> far = Spots(8, 1000);
  for (GpxSpot& spot : far) spot.Elevation.reset();
  fixtures.push_back({"long-steps.gpx", Gpx_Document(Route_Element("Far", far), GpxForm::Version10)});

  // Out and back, with a waypoint at the turn and one near both ways.
  std::vector<GpxSpot> outAndBack = Spots(11, 100);
  const std::vector<GpxSpot> back = Spots(10, -100, 0, 900);
  outAndBack.insert(outAndBack.end(), back.begin(), back.end());
  fixtures.push_back(
      {"out-and-back.gpx", Gpx_Document(Waypoint_Elements({{"Turn", 1000, 5, "", ""}, {"Bridge", 400, 8, "", ""}}) +
                                        Route_Element("There and back", outAndBack))});
  return fixtures;
}

}  // namespace korvelin::test
