/*
 * Turns the outcomes of a run into one text and puts it in place of the report file. Failures come
 * back as a line of text, so the caller needs no handler for standard exceptions.
 */
#include "cli/RunReport.h"

#include <exception>

#include "course/CourseError.h"
#include "course/SystemFile.h"

namespace korvelin::cli {

std::string Report_Text(const std::vector<CourseOutcome>& Outcomes, ReportForm Form) {
  std::string text;
  if (Form == ReportForm::Json) {
    text = "[\n";
    // Two outcomes give a comma after the first only; none give "[" and "]" alone.
    for (std::size_t k = 0; k < Outcomes.size(); ++k)
      text += Outcome_Json(Outcomes[k]) + (k + 1 < Outcomes.size() ? ",\n" : "\n");
    return text + "]\n";
  }
  text = Csv_Line(Csv_Columns());
  for (const CourseOutcome& outcome : Outcomes) text += Csv_Line(Csv_Fields(outcome));
  return text;
}

std::string Write_Report(const std::string& Path, const std::vector<CourseOutcome>& Outcomes, ReportForm Form) {
  try {
    const std::string text = Report_Text(Outcomes, Form);
    // The text is complete before the file is touched.
    FileReplacement file(Path, "the report ");
    file.Write(text.data(), text.size());
    file.Commit();
    return {};
  } catch (const CourseError& error) {
    return error.what();  // names the report's path
  } catch (const std::exception& error) {
    return "cannot write the report \"" + Path + "\": " + error.what();
  }
}

}  // namespace korvelin::cli
