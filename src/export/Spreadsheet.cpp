/*
 * Walks a course line by line and puts its track point values into sheet cells. A small state
 * (current row, first time seen, whether a point is open) decides what a line means, and the table
 * ValueFields maps the remaining tags to columns. Unreadable numbers become text, while an
 * unreadable time ends the walk with an error.
 */
#include "export/Spreadsheet.h"

#include <cmath>
#include <optional>
#include <string>

#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "export/CellText.h"

namespace korvelin {
namespace {

constexpr int IndexColumn = 1;
constexpr int TimeColumn = 2;

struct ValueField {
  std::string_view Open;
  std::string_view Close;
  int Column;
};

// After "<Time>", in the order the rules are tried.
constexpr ValueField ValueFields[] = {
    {"<DistanceMeters>", "</DistanceMeters>", 3},
    {"<LatitudeDegrees>", "</LatitudeDegrees>", 4},
    {"<LongitudeDegrees>", "</LongitudeDegrees>", 5},
};

bool Has_Element(std::string_view Line, std::string_view Open, std::string_view Close) {
  return Contains_NoCase(Line, Open) && Contains_NoCase(Line, Close);
}

// The cut is made before conversion, so the limit counts source bytes.
std::string Quote(std::string_view Text) {
  constexpr std::size_t limit = 40;
  std::string out = "\"" + To_CellText(Text.substr(0, limit));
  if (Text.size() > limit) out.append("...");
  out.push_back('"');
  return out;
}

}  // namespace

double Elapsed_Seconds(double T, double T0) noexcept {
  const double seconds = (T - T0) * SecondsPerSerialDay;
  double whole = std::round(seconds);  // halves away from zero
  // An exact half is rounded through its half: 2.5 gives 2 x round(1.25) = 2, and 3.5 gives 2 x
  // round(1.75) = 4.
  if (std::fabs(seconds - std::trunc(seconds)) == 0.5) whole = 2.0 * std::round(seconds / 2.0);
  return whole;
}

void Export_ToSpreadsheet(const CourseText& Course, SheetWriter& Sheet, Services& Services) {
  for (int column = 1; column <= 5; ++column) Sheet.Set_Text(1, column, HeaderTexts[column - 1]);

  long long row = 2;
  std::optional<double> t0;
  bool inside = false;
  // Relies on a course having at least one line, since the unsigned count would wrap below zero.
  const std::size_t examined = Course.Line_Count() - 1;
  for (std::size_t i = 0; i < examined; ++i) {
    const std::string_view line = Course.Line(i);
    if (Contains_NoCase(line, "<Trackpoint>")) {
      inside = true;
    } else if (Contains_NoCase(line, "</Trackpoint>")) {
      ++row;
      inside = false;
    } else if (inside) {
      if (Has_Element(line, "<Time>", "</Time>")) {
        Sheet.Set_Number(row, IndexColumn, static_cast<double>(row - 1));
        const std::string_view text = Get_TagValue(line, "<Time>", "</Time>");
        const std::optional<double> t = Read_SerialTime(text);
        if (!t)
          throw CourseError(static_cast<long long>(i) + 1, "<Time> value " + Quote(text) + " is not a valid time");
        // The first point that has a time becomes the zero of column 2, whichever row it is in.
        if (!t0) t0 = *t;
        Sheet.Set_Number(row, TimeColumn, Elapsed_Seconds(*t, *t0));
      } else {
        for (const ValueField& field : ValueFields) {
          if (!Has_Element(line, field.Open, field.Close)) continue;
          const std::string_view text = Get_TagValue(line, field.Open, field.Close);
          if (const std::optional<double> value = Read_Number(text))
            Sheet.Set_Number(row, field.Column, *value);
          else
            Sheet.Set_Text(row, field.Column, To_CellText(text));
          // One line fills at most one of these columns.
          break;
        }
      }
    }
    Services.Process_PendingEvents();
  }
}

}  // namespace korvelin
