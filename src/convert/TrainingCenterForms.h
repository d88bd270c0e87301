// A converted course keeps its course points' full names and FIT types in its lines; the
// Training Center output writes the forms its schema and its units take: names cut to 10
// characters (the course's to 15) keeping their telling words, FIT's newer types as their
// nearest Training Center type. Those forms are the lines' output forms
// (Replace_WithOutputForm), so the FIT writer still reads the whole ones (Kept_Line).
#pragma once

#include "course/ConvertedCourse.h"

namespace korvelin {

// Replaces in Converted the lines whose text the Training Center output cannot take as it
// stands: each "<CoursePoint>"'s "<PointType>" that names one of FIT's newer types
// (Training_CenterPointType of it; a text that names no type stays as it is); its "<Name>" as
// Unit_Names gives the course points' names (XML entities decoded, accents folded to ASCII,
// escaped again) for CoursePointNameLimit characters; the course's own "<Name>" when
// longer than CourseNameLimit characters, cut to it. A line is replaced only where its
// text changes, so a course whose names are short, ASCII and distinct keeps its bytes.
// Run it once every pass that puts in or types course points (climbs, turn cues) has run.
void Use_TrainingCenterForms(ConvertedCourse& Converted);

}  // namespace korvelin
