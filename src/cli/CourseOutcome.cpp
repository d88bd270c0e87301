/*
 * Turns the outcome of a course into its report rows, as one JSON object or as the cells of a CSV
 * line. The CSV row takes two steps: Csv_Fields picks the texts by position, and Csv_Line cleans,
 * quotes and joins whatever list it is given, so column names can pass through it as well.
 * Csv_Columns and Csv_Fields are matched only by their order, so a change to one needs the same
 * change in the other.
 */
#include "cli/CourseOutcome.h"

namespace korvelin::cli {
namespace {

// Empty text stands for "nothing to tell" and becomes a bare null, not the string "".
std::string Json_OrNull(const std::string& Text) { return Text.empty() ? std::string("null") : Json_String(Text); }

// The figure as the summary lines show it, without their unit.
std::string Kilometres(double Meters) {
  std::string text = Distance_Text(Meters);
  constexpr std::string_view unit = " km";
  // The unit is cut only where it is there: "42.20 km" gives "42.20", and a text with another
  // ending passes whole.
  if (text.ends_with(unit)) text.resize(text.size() - unit.size());
  return text;
}

// The test is for presence, not value: a duration of 0 seconds is still written out, and only a
// missing one leaves the cell empty.
std::string Duration_Field(const std::optional<double>& Seconds) { return Seconds ? Duration_Text(*Seconds) : ""; }

}  // namespace

std::string_view Status_Word(CourseStatus Status) {
  switch (Status) {
    case CourseStatus::Converted:
      return "converted";
    case CourseStatus::Refused:
      return "refused";
    case CourseStatus::Failed:
      // Leaves the switch for the return below, which also answers for a value outside the enum.
      break;
  }
  return "failed";
}

std::string Outcome_Json(const CourseOutcome& Outcome) {
  // The status goes between the quotes unescaped, since Status_Word returns plain words only; free
  // text goes through Json_String.
  return "{\"path\":" + Json_String(Outcome.Path) + ",\"status\":\"" + std::string(Status_Word(Outcome.Status)) +
         "\",\"reason\":" + Json_OrNull(Outcome.Reason) + ",\"output\":" + Json_OrNull(Outcome.OutputPath) +
         ",\"summary\":" + (Outcome.Summary ? Summary_Json(*Outcome.Summary) : std::string("null")) + "}";
}

const std::vector<std::string>& Csv_Columns() {
  static const std::vector<std::string> columns = {"path",
                                                   "status",
                                                   "reason",
                                                   "track_points_source",
                                                   "track_points_converted",
                                                   "distance_km",
                                                   "duration_source",
                                                   "duration_converted",
                                                   "climb_m",
                                                   "descent_m",
                                                   "course_points",
                                                   "duration_change",
                                                   "notes"};
  return columns;
}

std::vector<std::string> Csv_Fields(const CourseOutcome& Outcome) {
  std::vector<std::string> fields = {Outcome.Path, std::string(Status_Word(Outcome.Status)), Outcome.Reason};
  if (!Outcome.Summary) {
    // Pads with empty strings, here ten after the three filled, so the row has as many cells as
    // there are columns.
    fields.resize(Csv_Columns().size());
    return fields;
  }
  const CourseSummary& summary = *Outcome.Summary;
  std::string notes;
  for (const std::string& note : summary.Notes) notes += (notes.empty() ? "" : " | ") + note;
  // These ten values continue after path, status and reason in the order of Csv_Columns; one out
  // of place would shift the cells after it under wrong names.
  fields.insert(fields.end(),
                {std::to_string(summary.Source.TrackPoints), std::to_string(summary.Converted.TrackPoints),
                 Kilometres(summary.Converted.DistanceMeters), Duration_Field(summary.Source.DurationSeconds),
                 Duration_Field(summary.Converted.DurationSeconds), std::to_string(summary.Converted.Climb),
                 std::to_string(summary.Converted.Descent), std::to_string(summary.Converted.CoursePoints),
                 summary.DurationChange, notes});
  return fields;
}

std::string Csv_Line(const std::vector<std::string>& Fields) {
  std::string line;
  for (std::size_t k = 0; k < Fields.size(); ++k) {
    if (k > 0) line += ',';
    // Made well-formed first, so that the text searched for special characters is the text
    // written.
    const std::string field = Utf8_Text(Fields[k]);
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      // A quote inside is written twice: the field 5" pipe, old becomes "5"" pipe, old".
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace korvelin::cli
