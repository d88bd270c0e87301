/*
 * Walks the course's lines outside its track blocks once, giving point types their output form on
 * the way and only gathering the names. The point names are written after the walk, because
 * Unit_Names takes them all together. Texts are read whole through Kept_Line and changed through
 * Replace_WithOutputForm, which leaves the list of pieces alone, so the walk can go on while lines
 * are being replaced.
 */
#include "convert/TrainingCenterForms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/CourseNames.h"
#include "course/TagAccess.h"
#include "format/fit/FitPointTypes.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {
namespace {

struct NameLine {
  std::size_t Line = 0;
  std::string Name;  // entities decoded
};

}  // namespace

void Use_TrainingCenterForms(ConvertedCourse& Converted) {
  std::optional<NameLine> courseName;
  std::vector<NameLine> names;
  bool inPoint = false, inTrackOrLap = false, inCourse = false;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k) {
      // The whole name and type as the course keeps them (a form given before is replaced);
      // a copy, since giving this line its form below replaces what a view would point at.
      const std::string line(Converted.Kept_Line(k));
      // The opening tag sets inPoint before the line's values are read and the closing one clears
      // it after, so a point written on a single line is still taken.
      if (Contains_NoCase(line, "<CoursePoint>")) inPoint = true;
      if (Contains_NoCase(line, "<Course>")) inCourse = true;
      if (Contains_NoCase(line, "</Course>")) inCourse = false;
      if (Contains_NoCase(line, "<Track>") || Contains_NoCase(line, "<Lap")) inTrackOrLap = true;
      if (Contains_NoCase(line, "</Track>") || Contains_NoCase(line, "</Lap>")) inTrackOrLap = false;
      const bool named = Contains_NoCase(line, "<Name>") && Contains_NoCase(line, "</Name>");
      if (inPoint) {
        if (named) names.push_back({k, Decoded_XmlText(Get_TagValue(line, "<Name>", "</Name>"))});
        if (Contains_NoCase(line, "<PointType>") && Contains_NoCase(line, "</PointType>")) {
          const std::string_view type = Get_TagValue(line, "<PointType>", "</PointType>");
          const std::optional<std::uint8_t> fitType = Fit_CoursePointType(type);
          if (fitType && *fitType > 15)
            Converted.Replace_WithOutputForm(
                k, Set_TagValue(line, Training_CenterPointType(*fitType), "<PointType>", "</PointType>"));
        }
        if (Contains_NoCase(line, "</CoursePoint>")) inPoint = false;
      } else if (!courseName && inCourse && !inTrackOrLap && named) {
        courseName = NameLine{k, Decoded_XmlText(Get_TagValue(line, "<Name>", "</Name>"))};
      }
    }
  }
  // The length is that of the decoded name, so an ampersand written as a five-character entity
  // counts as one. Escaping comes after the cut, which therefore cannot split an entity.
  if (courseName && Character_Count(courseName->Name) > CourseNameLimit) {
    const std::string line(Converted.Kept_Line(courseName->Line));
    Converted.Replace_WithOutputForm(
        courseName->Line,
        Set_TagValue(line, Escape_Xml(Cut_To(courseName->Name, CourseNameLimit, LimitUnit::Characters)), "<Name>",
                     "</Name>"));
  }
  std::vector<std::string> full;
  full.reserve(names.size());
  for (const NameLine& name : names) full.push_back(Fold_ToAscii(Clean_Text(name.Name)));
  // The short names are matched to their lines by position, so full, shown and names have to keep
  // the same order and length.
  const std::vector<std::string> shown = Unit_Names(full, CoursePointNameLimit);
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Where a point's name and type share a line, Kept_Line would bring back the whole type here
    // and undo the form set during the walk.
    const std::string line(Converted.Source_Line(names[k].Line));  // with its type's form
    const std::string written = Set_TagValue(line, Escape_Xml(shown[k]), "<Name>", "</Name>");
    if (!written.empty() && written != line) Converted.Replace_WithOutputForm(names[k].Line, written);
  }
}

}  // namespace korvelin
