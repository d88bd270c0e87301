/*
 * Rewrites the text of a recorded activity as a course file, line by line. A first pass finds the
 * activities, a second gathers name, laps and track points of the first one, and then the new text
 * is put together from copied and newly made lines. Every line written also records the source
 * line it came from, so that a place in the new text can be traced back to the original. The
 * closing note tells the user what was left out or changed.
 */
#include "convert/ActivityCourse.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "course/CourseNames.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {
namespace {

// Point times count in days; differences are multiplied by this to get seconds.
constexpr double SecondsPerDay = 86400;

// Strips blanks and tabs at both ends; a line of nothing else gives an empty view, which also
// keeps npos out of the arithmetic below.
std::string_view Trimmed(std::string_view Line) noexcept {
  const std::size_t first = Line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return Line.substr(first, Line.find_last_not_of(" \t") - first + 1);
}

// Whether Line opens element Name ("<Lap>", "<Lap StartTime=...>"). Name is one of the few
// this file asks for, at most 15 characters.
bool Opens(std::string_view Line, std::string_view Name) noexcept {
  // The character after the name keeps longer names out: "<Lap>" and "<Lap " match, "<Laps>" does
  // not. With the name cut at 16 the text takes at most 18 of the 20 characters.
  char open[20] = "<";
  const std::size_t size = std::min<std::size_t>(Name.size(), 16);
  Name.copy(open + 1, size);
  open[size + 1] = '>';
  if (Contains_NoCase(Line, std::string_view(open, size + 2))) return true;
  open[size + 1] = ' ';
  return Contains_NoCase(Line, std::string_view(open, size + 2));
}

// The value of attribute Name in the opening tag on Line ("Biking" of Sport="Biking").
std::string Attribute(std::string_view Line, std::string_view Name) {
  // The leading blank keeps the name from matching the tail of a longer attribute name.
  std::string key(" ");
  key.append(Name).append("=");
  const std::size_t at = Line.find(key);
  if (at == std::string_view::npos || at + key.size() >= Line.size()) return {};
  const char quote = Line[at + key.size()];
  if (quote != '"' && quote != '\'') return {};
  const std::size_t begin = at + key.size() + 1;
  // The value ends at the same kind of quote that opened it; without one the result is empty.
  const std::size_t end = Line.find(quote, begin);
  return end == std::string_view::npos ? std::string() : std::string(Line.substr(begin, end - begin));
}

// The course's name: the activity's date and sport, else the file's name.
std::string Course_Name(std::string_view Id, std::string_view Sport, std::string_view Path) {
  std::string name;
  // An Id that reads as a time and begins 2026-05-01 gives "2026-05-01 Ride" for Biking, or the
  // bare date for a sport other than the two below.
  if (Read_SerialTime(Trimmed(Id)) && Trimmed(Id).size() >= 10) {
    name = std::string(Trimmed(Id).substr(0, 10));
    if (Sport == "Biking") name += " Ride";
    if (Sport == "Running") name += " Run";
  } else {
    name = Clean_Text(std::filesystem::path(std::string(Path)).stem().string());
  }
  // Reached when cleaning the file's name leaves nothing.
  if (name.empty()) name = "Course";
  return Cut_ToCharacters(Clean_Text(name), CourseNameLimit);
}

// A line holding <DistanceMeters>Metres</DistanceMeters>, with the value less Start (at
// least 0) in its place.
std::string Counted_From(std::string_view Line, double Metres, double Start) {
  const std::string_view value = Get_TagValue(Line, "<DistanceMeters>", "</DistanceMeters>");
  if (value.empty()) return std::string(Line);
  // Works only because the value is a view into Line itself; the distance of the two pointers is
  // its position there. What stands before and after it is kept as it was.
  const std::size_t at = static_cast<std::size_t>(value.data() - Line.data());
  return std::string(Line.substr(0, at)) + Write_Number(std::max(Metres - Start, 0.0)) +
         std::string(Line.substr(at + value.size()));
}

// Collects the new text together with the source line of each line in it. The two stay in step
// because text is appended only through Add, one line per call.
class Lines {
 public:
  void Add(std::string_view Line, std::size_t From) {
    text_.append(Line).append("\r\n");
    origins_.push_back(From);
  }
  void Element(std::string_view Indent, std::string_view Name, std::string_view Value, std::size_t From) {
    Add(std::string(Indent) + "<" + std::string(Name) + ">" + std::string(Value) + "</" + std::string(Name) + ">",
        From);
  }
  void Position(std::string_view Indent, std::string_view Name, const TrackPointData& Point, std::size_t From) {
    const std::string inner = std::string(Indent) + "  ";
    Add(std::string(Indent) + "<" + std::string(Name) + ">", From);
    Element(inner, "LatitudeDegrees", Write_Number(Point.LatitudeDegrees), From);
    Element(inner, "LongitudeDegrees", Write_Number(Point.LongitudeDegrees), From);
    Add(std::string(Indent) + "</" + std::string(Name) + ">", From);
  }
  // Moves both members out, so this is the last call on the object.
  ActivityCourse Finish(Note Said) { return ActivityCourse{std::move(text_), std::move(origins_), std::move(Said)}; }

 private:
  std::string text_;
  std::vector<std::size_t> origins_;
};

}  // namespace

// Gives nullopt when the text already holds courses, has no complete pair of Activities lines, or
// has no activity between them.
std::optional<ActivityCourse> Make_ActivityCourse(const CourseText& Text, const TrackPointTable& Table,
                                                  std::string_view Path) {
  const std::size_t count = Text.Line_Count();
  std::size_t open = count, close = count;  // the <Activities> and </Activities> lines
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = Text.Line(i);
    if (Contains_NoCase(line, "<Courses>") || Contains_NoCase(line, "<Courses ")) return std::nullopt;
    // The length test (12 characters here, 13 for the closing tag) accepts the tag only when it
    // stands alone on its line, since whole lines are dropped or copied later.
    if (open == count && Contains_NoCase(Trimmed(line), "<Activities>") && Trimmed(line).size() == 12) open = i;
    if (open < count && close == count && Contains_NoCase(Trimmed(line), "</Activities>") && Trimmed(line).size() == 13)
      close = i;
  }
  if (open == count || close == count) return std::nullopt;

  // The first activity and what it holds.
  std::size_t first = count, last = count;  // its <Activity> and </Activity> lines
  std::int32_t activities = 0;
  for (std::size_t i = open + 1; i < close; ++i) {
    const std::string_view line = Text.Line(i);
    if (Opens(line, "Activity")) {
      ++activities;
      if (first == count) first = i;
    }
    if (first < count && last == count && Contains_NoCase(line, "</Activity>")) last = i;
  }
  if (first == count) return std::nullopt;
  // Without a closing tag the activity runs to the end of the list.
  if (last == count) last = close;
  std::string id;
  std::int32_t laps = 0;
  for (std::size_t i = first + 1; i < last; ++i) {
    const std::string_view line = Text.Line(i);
    if (id.empty() && Contains_NoCase(line, "<Id>")) id = std::string(Get_TagValue(line, "<Id>", "</Id>"));
    if (Opens(line, "Lap")) ++laps;
  }

  // Only blocks lying wholly inside the first activity count. The pointers refer into Table, which
  // must stay unchanged until the lines are written.
  std::vector<const TrackPointBlock*> blocks;
  for (const TrackPointBlock& block : Table)
    if (block.Begin > first && block.End < last) blocks.push_back(&block);
  const TrackPointBlock* begin = nullptr;
  const TrackPointData* end = nullptr;
  double firstTime = 0, lastTime = 0, distance = 0;
  for (const TrackPointBlock* block : blocks) {
    const TrackPointData& point = block->Point;
    // Keeps the first and last points with a position; both pointers are set together, so testing
    // begin is enough later.
    if (Has_Position(point)) {
      if (begin == nullptr) begin = block;
      end = &point;
    }
    // A time of 0 or less counts as missing and moves neither end of the time span.
    if (point.Time > 0) {
      if (!(firstTime > 0)) firstTime = point.Time;
      lastTime = point.Time;
    }
    if (block->Has_Distance()) distance = point.DistanceMeters;
  }
  // A unit counts the ride's distance from where it started, often before the first point
  // it recorded with a position; the course starts at that point, so its distances count
  // from there, and the lap's total is the last of them.
  const double start =
      begin != nullptr && begin->Has_Distance() && begin->Point.DistanceMeters > 0 ? begin->Point.DistanceMeters : 0;
  // A first positioned point at 12.5 m and a last distance of 1000 m give 987.5 m.
  distance = std::max(distance - start, 0.0);

  // What stands around <Activities> that a file of courses cannot hold: <Folders> (its
  // History refers to the activities, which are gone), and the <Workouts> that must come
  // before <Courses>.
  std::size_t foldersOpen = count, foldersClose = count;
  for (std::size_t i = 0; i < open; ++i) {
    if (foldersOpen == count && Opens(Trimmed(Text.Line(i)), "Folders")) foldersOpen = i;
    if (foldersOpen < count && foldersClose == count && Contains_NoCase(Text.Line(i), "</Folders>")) foldersClose = i;
    // An empty element written as one tag opens and closes on the same line.
    if (foldersOpen == i && Contains_NoCase(Text.Line(i), "/>")) foldersClose = i;
  }
  // Without Workouts this stays at the closing Activities line, and the copying loop for the lines
  // between has nothing to do.
  std::size_t coursesAfter = close;  // the line after which <Courses> stands
  for (std::size_t i = close + 1; i < count; ++i) {
    const std::string_view line = Trimmed(Text.Line(i));
    if (Contains_NoCase(line, "</Workouts>") || (Opens(line, "Workouts") && line.ends_with("/>"))) {
      coursesAfter = i;
      break;
    }
  }

  const std::string name = Course_Name(id, Attribute(Text.Line(first), "Sport"), Path);
  Lines out;
  // Folders are dropped only when their end was found; otherwise every line before the activities
  // is kept.
  for (std::size_t i = 0; i < open; ++i)
    if (foldersClose == count || i < foldersOpen || i > foldersClose) out.Add(Text.Line(i), i);
  for (std::size_t i = close + 1; i <= coursesAfter; ++i) out.Add(Text.Line(i), i);
  out.Add("  <Courses>", first);
  out.Add("    <Course>", first);
  out.Element("      ", "Name", Escape_Xml(name), first);
  out.Add("      <Lap>", first);
  // Rounded to whole seconds, because fractions of a day seldom hold a second exactly: 0.5 days
  // become 43200.
  out.Element("        ", "TotalTimeSeconds", Write_Number(std::floor((lastTime - firstTime) * SecondsPerDay + 0.5)),
              first);
  out.Element("        ", "DistanceMeters", Write_Number(distance), first);
  if (begin != nullptr) {
    out.Position("        ", "BeginPosition", begin->Point, first);
    out.Position("        ", "EndPosition", *end, first);
  }
  out.Add("        <Intensity>Active</Intensity>", first);
  out.Add("      </Lap>", first);
  if (!blocks.empty()) {
    out.Add("      <Track>", first);
    // Track points of all the laps go into a single track, in table order. Only the distance line
    // of a block is rewritten, and only when there is something to subtract.
    for (const TrackPointBlock* block : blocks)
      for (std::size_t i = block->Begin; i <= block->End; ++i)
        if (i == block->DistanceLine && start > 0)
          out.Add(Counted_From(Text.Line(i), block->Point.DistanceMeters, start), i);
        else
          out.Add(Text.Line(i), i);
    out.Add("      </Track>", first);
  }
  out.Add("    </Course>", last);
  out.Add("  </Courses>", close);
  for (std::size_t i = coursesAfter + 1; i < count; ++i) out.Add(Text.Line(i), i);

  // What was made, then each thing left out or changed after a semicolon.
  Message note = laps > 1 ? Message(MessageId::NoteRecordedActivityMadeIntoCourseOne, {name, Figure(laps)})
                          : Message(MessageId::NoteRecordedActivityMadeIntoCourseOne2, {name});
  // Each further note takes the one so far as its first argument, so the order of these tests is
  // the order of the clauses. With 4 activities the next test reports 3 left out.
  if (activities == 2) note = Message(MessageId::NoteThenOneMoreActivityLeftOut, {std::move(note)});
  if (activities > 2)
    note = Message(MessageId::NoteThenMoreActivitiesLeftOut, {std::move(note), Figure(activities - 1)});
  if (start > 0)
    note = Message(MessageId::NoteThenDistancesCountedFromFirstPoint, {std::move(note), Figure(Write_Number(start))});
  if (foldersClose < count) note = Message(MessageId::NoteThenFoldersLeftOut, {std::move(note)});
  return out.Finish(Note(note));
}

}  // namespace korvelin
