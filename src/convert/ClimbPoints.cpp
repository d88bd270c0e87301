/*
 * Marks the tops of categorised climbs among a converted course's points. Add_ClimbPoints first
 * walks the kept source lines once, gathering the course points already there and the place where
 * new ones may go. It then takes the climbs in order: a matching point near the top has its type
 * line replaced at once, while the lines of a new point are gathered and inserted together at the
 * end. Source line numbers serve for the replacements and converted line numbers for the
 * insertion, and the two must not be mixed.
 */
#include "convert/ClimbPoints.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "convert/Geodesic.h"
#include "course/CourseNames.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {
namespace {

// Words that name a col or a peak in the languages riders' planners write; a Generic point
// whose name holds one of them as a word is a planner's mark of a top.
constexpr std::array<std::string_view, 32> TopWords = {
    "col",    "colle", "coll",   "collado", "pass", "passo",  "pas",    "paso",   "puerto", "port",      "alto",
    "cima",   "joch",  "sattel", "pic",     "pico", "peak",   "summit", "top",    "mont",   "monte",     "mount",
    "gipfel", "hohe",  "kopf",   "berg",    "puy",  "sommet", "crest",  "saddle", "kom",    "bocchetta",
};

// A course point read from the kept lines. TypeLine is a source line index and counts only when
// HasTypeLine is set, as 0 is a valid index. A coordinate of 0 means none was read, and Taken
// keeps two climbs from claiming the same point.
struct KeptPoint {
  std::string Name;
  std::string Type;
  std::size_t TypeLine = 0;
  bool HasTypeLine = false;
  double Latitude = 0;
  double Longitude = 0;
  bool Taken = false;
};

// The result is a view into Line, so it lasts only as long as that text does.
std::string_view Trimmed(std::string_view Line) noexcept {
  while (!Line.empty() && (Line.front() == ' ' || Line.front() == '\t')) Line.remove_prefix(1);
  while (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t' || Line.back() == '\r')) Line.remove_suffix(1);
  return Line;
}

// Compares whole words, so "Col de Braus" matches through "col" but "Colmar" does not. The name is
// folded and lowered first because TopWords holds only lower-case ASCII.
bool Named_LikeATop(std::string_view Name) {
  std::string word;
  const std::string folded = Fold_ToAscii(Clean_Text(Name));
  // One step past the end reads as a space, which closes a word that ends the name.
  for (std::size_t i = 0; i <= folded.size(); ++i) {
    const char c = i < folded.size() ? Lower_Ascii(folded[i]) : ' ';
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      word.push_back(c);
      continue;
    }
    for (const std::string_view top : TopWords)
      if (word == top) return true;
    word.clear();
  }
  return false;
}

// A point without a type line is refused, because adopting it means replacing that line. A Generic
// point needs a fitting name as well, while the summit and category types are enough by
// themselves.
bool Marks_ATop(const KeptPoint& Point) {
  if (!Point.HasTypeLine) return false;
  if (Equal_NoCase(Point.Type, "Summit")) return true;
  for (const ClimbCategory category :
       {ClimbCategory::Fourth, ClimbCategory::Third, ClimbCategory::Second, ClimbCategory::First, ClimbCategory::Hors})
    if (Equal_NoCase(Point.Type, Category_PointType(category))) return true;
  return Equal_NoCase(Point.Type, "Generic") && Named_LikeATop(Point.Name);
}

std::string_view Category_Label(ClimbCategory Category) noexcept {
  switch (Category) {
    case ClimbCategory::Hors:
      return "HC";
    case ClimbCategory::First:
      return "Cat1";
    case ClimbCategory::Second:
      return "Cat2";
    case ClimbCategory::Third:
      return "Cat3";
    case ClimbCategory::Fourth:
      return "Cat4";
    case ClimbCategory::None:
      break;
  }
  // The empty label for None is what makes Climb_PointName return an empty name.
  return {};
}

std::string Formatted(const char* Format, double Value) {
  char text[64];
  const int size = std::snprintf(text, sizeof text, Format, Value);
  return std::string(text, size > 0 ? static_cast<std::size_t>(size) : 0);
}

// The climb's figures for the notes of its course point.
std::string Climb_Notes(const Climb& Climb) {
  return std::string(Category_PointType(Climb.Category)) + " climb: " + Formatted("%.1f", Climb.Length / 1000) +
         " km at " + Formatted("%.1f", Climb.AverageGrade) + " %, " + Formatted("%.0f", Climb.Gain) +
         " m up, steepest 100 m " + Formatted("%.1f", Climb.SteepestGrade) + " %";
}

std::vector<std::string> Point_Lines(const ConvertedCourse& Converted, const Climb& Climb) {
  const TrackPointData& top = Converted.Block(Climb.Top);
  std::vector<std::string> lines;
  lines.emplace_back("      <CoursePoint>");
  lines.push_back("        <Name>" + Escape_Xml(Climb_PointName(Climb)) + "</Name>");
  // A time that cannot be written, or is not above 0, leaves out this line alone; the rest of the
  // point is still made.
  if (const std::optional<std::string> time = Write_SerialTime(top.Time); time && top.Time > 0)
    lines.push_back("        <Time>" + *time + "</Time>");
  lines.emplace_back("        <Position>");
  lines.push_back("          <LatitudeDegrees>" + Write_Number(top.LatitudeDegrees) + "</LatitudeDegrees>");
  lines.push_back("          <LongitudeDegrees>" + Write_Number(top.LongitudeDegrees) + "</LongitudeDegrees>");
  lines.emplace_back("        </Position>");
  lines.push_back("        <PointType>" + std::string(Category_PointType(Climb.Category)) + "</PointType>");
  lines.push_back("        <Notes>" + Escape_Xml(Climb_Notes(Climb)) + "</Notes>");
  lines.emplace_back("      </CoursePoint>");
  return lines;
}

}  // namespace

std::string Climb_PointName(const Climb& Climb) {
  const std::string_view label = Category_Label(Climb.Category);
  if (label.empty()) return {};
  const double km = Climb.Length / 1000;
  const std::string tenths = Formatted("%.1f", km) + "km";
  // Below 1 km the tenths are kept, so that 0.4 km does not become "0km".
  const std::string whole = km >= 1 ? Formatted("%.0f", km) + "km" : tenths;
  const std::string grade = Formatted("%.0f", Climb.AverageGrade) + "%";
  const std::string label_ = std::string(label) + " ";
  // Tried from the fullest form down. For 7.2 km at 6 %, "Cat1 7km 6%" has 11 characters and is
  // passed over for "Cat1 7.2km" with 10; for 12.3 km the tenths are too long as well, which
  // leaves "Cat1 12km".
  for (const std::string& name : {label_ + whole + " " + grade, label_ + tenths, label_ + whole})
    if (name.size() <= ClimbNameLength) return name;
  return std::string(label);
}

ClimbPointCounts Add_ClimbPoints(ConvertedCourse& Converted, const std::vector<Climb>& Climbs) {
  ClimbPointCounts counts;
  // The planner's course points, and the place for new ones (a converted line): the line
  // after the last "</CoursePoint>" line, else the course's closing lines.
  std::vector<KeptPoint> kept;
  std::size_t courses = 0;
  std::optional<std::size_t> before;
  bool afterPoint = false, inPoint = false, blocksSeen = false, placeFound = false, placeSound = true;
  std::size_t lastBlocks = 0;
  // Course points are gathered from all kept pieces, but a place for new ones is looked for only
  // after the last piece of blocks.
  for (std::size_t p = 0; p < Converted.Pieces().size(); ++p)
    if (Converted.Pieces()[p].Blocks) lastBlocks = p;
  for (std::size_t p = 0; p < Converted.Pieces().size(); ++p) {
    const ConvertedCourse::Piece& piece = Converted.Pieces()[p];
    if (piece.Blocks) {
      blocksSeen = true;
      continue;
    }
    for (std::size_t i = piece.First; i < piece.First + piece.Count; ++i) {
      const std::string_view line = Converted.Source_Line(i);
      if (Contains_NoCase(line, "<Course>")) ++courses;
      if (Contains_NoCase(line, "<CoursePoint>")) {
        inPoint = true;
        kept.emplace_back();
      }
      if (inPoint) {
        KeptPoint& point = kept.back();
        if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>"); !v.empty()) point.Name = v;
        if (Contains_NoCase(line, "<PointType>")) {
          point.Type = Trimmed(Get_TagValue(line, "<PointType>", "</PointType>"));
          point.TypeLine = i;
          point.HasTypeLine = true;
        }
        if (const std::string_view v = Get_TagValue(line, "<LatitudeDegrees>", "</LatitudeDegrees>"); !v.empty())
          point.Latitude = Read_Number(v).value_or(0);
        if (const std::string_view v = Get_TagValue(line, "<LongitudeDegrees>", "</LongitudeDegrees>"); !v.empty())
          point.Longitude = Read_Number(v).value_or(0);
      }
      // Lines outside the search for a place still have to close an open point here, or the lines
      // after it would be read into that point.
      if (!blocksSeen || p < lastBlocks || placeFound) {
        if (Contains_NoCase(line, "</CoursePoint>")) inPoint = false;
        continue;
      }
      const std::string_view bare = Trimmed(line);
      if (afterPoint) {
        before = piece.FirstLine + (i - piece.First);
        afterPoint = false;
        placeSound = bare.starts_with("<");
      }
      if (Contains_NoCase(line, "</CoursePoint>")) {
        inPoint = false;
        afterPoint = true;
        if (!Ends_WithNoCase(bare, "</CoursePoint>")) placeSound = false;
        continue;
      }
      // The inPoint test keeps an "<Extensions" inside a course point from being taken for the end
      // of the course. A place already found after a course point is kept, and the search ends
      // either way.
      if (!inPoint && (Contains_NoCase(line, "</Course>") || Contains_NoCase(line, "<Creator") ||
                       Contains_NoCase(line, "<Extensions"))) {
        if (!before) {
          before = piece.FirstLine + (i - piece.First);
          placeSound = bare.starts_with("</Course>") || bare.starts_with("<Creator") || bare.starts_with("<Extensions");
        }
        placeFound = true;
      }
    }
  }
  std::vector<std::string> lines;
  for (const Climb& climb : Climbs) {
    if (climb.Category == ClimbCategory::None) continue;
    const TrackPointData& top = Converted.Block(climb.Top);
    KeptPoint* nearest = nullptr;
    double nearestMeters = std::numeric_limits<double>::infinity();
    for (KeptPoint& point : kept) {
      // Points without a usable position would otherwise be measured from latitude or longitude 0.
      if (point.Taken || point.Latitude == 0 || point.Longitude == 0 || !Marks_ATop(point)) continue;
      const double meters = Geodesic_Meters(top.LatitudeDegrees, top.LongitudeDegrees, point.Latitude, point.Longitude);
      // Of two free points 120 m and 250 m from the top, the nearer wins whatever their order; at
      // equal distance the first one stays.
      if (meters <= SameTopMeters && meters < nearestMeters) {
        nearest = &point;
        nearestMeters = meters;
      }
    }
    if (nearest != nullptr) {
      nearest->Taken = true;
      std::string typed = Set_TagValue(Converted.Source_Line(nearest->TypeLine), Category_PointType(climb.Category),
                                       "<PointType>", "</PointType>");
      // An empty result means the type line could not be rewritten, and the climb then gets a
      // point of its own below.
      if (!typed.empty()) {
        Converted.Replace_SourceLine(nearest->TypeLine, std::move(typed));
        ++counts.Typed;
        continue;
      }
    }
    const std::vector<std::string> point = Point_Lines(Converted, climb);
    lines.insert(lines.end(), point.begin(), point.end());
    ++counts.Made;
  }
  // The tests run left to right, so the lines are moved away only once there is exactly one course
  // and a sound place. On failure Made goes back to 0, but Typed stands, because those lines have
  // already been replaced.
  if (counts.Made > 0 &&
      (courses != 1 || !before || !placeSound || !Converted.Insert_MadeLines(*before, std::move(lines)))) {
    counts.Made = 0;
    counts.Placed = false;
  }
  return counts;
}

}  // namespace korvelin
