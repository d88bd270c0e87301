// Made-up GPX files for the tests of routes from GPX: tracks and routes along the circle of
// support/Positions.h, with or without elevations and times, waypoints beside them, in the
// forms GPX 1.0 and 1.1 are written (default namespace, a prefix, none at all), and the
// set of them every conversion check runs on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/CourseFixtures.h"
#include "support/Positions.h"
#include "support/TestSupport.h"

namespace korvelin::test {

inline constexpr double CircleRadius = 5000;

// A point of a track or route: so many metres along the circle.
struct GpxSpot {
  double Metres = 0;
  std::optional<double> Elevation;
  std::string Time;  // empty: no <time>
};

// A waypoint Metres along the circle and Aside metres off it (outwards).
struct GpxMark {
  std::string Name;
  double Metres = 0;
  double Aside = 0;
  std::string Type;    // empty: no <type>
  std::string Symbol;  // empty: no <sym>
};

inline std::string Position_Attributes(double Latitude, double Longitude) {
  return "lat=\"" + Ride_Number(Latitude) + "\" lon=\"" + Ride_Number(Longitude) + "\"";
}

// Count points Step metres apart from From metres on, elevations rising with the distance,
// times (when SecondsPerStep > 0) from FirstSecond after 10:00 on.
inline std::vector<GpxSpot> Spots(int Count, double Step, double SecondsPerStep = 0, double From = 0,
                                  double FirstSecond = 0) {
  std::vector<GpxSpot> spots;
  for (int k = 0; k < Count; ++k) {
    GpxSpot spot;
    spot.Metres = From + Step * k;
    spot.Elevation = 400 + 0.02 * spot.Metres;
    if (SecondsPerStep > 0) spot.Time = Ride_Time(FirstSecond + SecondsPerStep * k);
    spots.push_back(spot);
  }
  return spots;
}

inline std::string Point_Elements(std::string_view Element, const std::vector<GpxSpot>& Spots) {
  std::string text;
  for (const GpxSpot& spot : Spots) {
    const auto [latitude, longitude] = Position_Along(spot.Metres, CircleRadius);
    text += "      <" + std::string(Element) + " " + Position_Attributes(latitude, longitude) + ">";
    if (spot.Elevation) text += "<ele>" + Ride_Number(*spot.Elevation) + "</ele>";
    if (!spot.Time.empty()) text += "<time>" + spot.Time + "</time>";
    text += "</" + std::string(Element) + ">\n";
  }
  return text;
}

// A <trk> with one <trkseg> per entry of Segments.
inline std::string Track_Element(std::string_view Name, const std::vector<std::vector<GpxSpot>>& Segments) {
  std::string text = "  <trk>\n";
  if (!Name.empty()) text += "    <name>" + std::string(Name) + "</name>\n";
  for (const std::vector<GpxSpot>& segment : Segments)
    text += "    <trkseg>\n" + Point_Elements("trkpt", segment) + "    </trkseg>\n";
  return text + "  </trk>\n";
}

inline std::string Route_Element(std::string_view Name, const std::vector<GpxSpot>& Points) {
  std::string text = "  <rte>\n";
  if (!Name.empty()) text += "    <name>" + std::string(Name) + "</name>\n";
  return text + Point_Elements("rtept", Points) + "  </rte>\n";
}

inline std::string Waypoint_Elements(const std::vector<GpxMark>& Marks) {
  std::string text;
  for (const GpxMark& mark : Marks) {
    const auto [latitude, longitude] = Position_Beside(mark.Metres, mark.Aside, CircleRadius);
    text += "  <wpt " + Position_Attributes(latitude, longitude) + ">";
    if (!mark.Name.empty()) text += "<name>" + mark.Name + "</name>";
    if (!mark.Type.empty()) text += "<type>" + mark.Type + "</type>";
    if (!mark.Symbol.empty()) text += "<sym>" + mark.Symbol + "</sym>";
    text += "</wpt>\n";
  }
  return text;
}

// How a GPX file is written.
enum class GpxForm {
  Version11,  // GPX 1.1 in its default namespace
  Version10,  // GPX 1.0 in its default namespace
  Prefixed,   // GPX 1.1 with every element prefixed
  Bare,       // no namespace at all
};

// Body (elements without prefix, one per line) as a whole GPX document of Form.
inline std::string Gpx_Document(std::string_view Body, GpxForm Form = GpxForm::Version11) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  switch (Form) {
    case GpxForm::Version11:
      text += "<gpx version=\"1.1\" creator=\"tests\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
      break;
    case GpxForm::Version10:
      text += "<gpx version=\"1.0\" creator=\"tests\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n";
      break;
    case GpxForm::Prefixed:
      text += "<g:gpx version=\"1.1\" creator=\"tests\" xmlns:g=\"http://www.topografix.com/GPX/1/1\">\n";
      break;
    case GpxForm::Bare:
      text += "<gpx version=\"1.1\">\n";
      break;
  }
  if (Form != GpxForm::Prefixed) return text + std::string(Body) + "</gpx>\n";
  for (std::size_t i = 0; i < Body.size(); ++i) {
    text.push_back(Body[i]);
    if (Body[i] != '<') continue;
    if (i + 1 < Body.size() && Body[i + 1] == '/') text.push_back(Body[++i]);
    text += "g:";
  }
  return text + "</g:gpx>\n";
}

// The 1-based line of the Nth (1-based) line of Text that contains Needle.
inline long long Line_Holding(std::string_view Text, std::string_view Needle, int Nth = 1) {
  long long line = 1;
  std::size_t start = 0;
  while (start <= Text.size()) {
    const std::size_t end = std::min(Text.find('\n', start), Text.size());
    if (Text.substr(start, end - start).find(Needle) != std::string_view::npos && --Nth == 0) return line;
    start = end + 1;
    ++line;
  }
  return 0;
}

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
  // As planners write them: a BaseCamp route with its road shape, a Gaia GPS route whose
  // points all have one time, a RideWithGPS track with empty elevations, a Strava route
  // with typed waypoints.
  for (const char* name : {"basecamp-route.gpx", "gaia-route.gpx", "ridewithgps-track.gpx", "strava-route.gpx"})
    fixtures.push_back({name, Read_Bytes(Data_File(std::string("planners/") + name))});
  return fixtures;
}

}  // namespace korvelin::test
