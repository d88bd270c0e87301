// The core's messages (the reasons a course is refused or a write fails, and the notes of a
// load) in the window's language. A message with an id is said from its template's
// translation, its parts put in place and translated the same way, its figures in the
// locale's form; a text without an id (a reason worded before it had one, a library's words)
// is matched against the English templates and given in the translation of the one that
// fits, else it stays as it is. The templates are the core's list (course/MessageList.h).
#pragma once

#include <exception>
#include <string>
#include <vector>

#include <QString>

#include "course/CourseError.h"
#include "course/Message.h"

namespace korvelin {

// Said in the window's language (the installed translation and QLocale's default).
QString Message_Text(const Message& Said);

// A text without an id in the window's language, as described above.
QString Note_Text(const QString& Note);
inline QString Note_Text(const std::string& Note) { return Note_Text(QString::fromStdString(Note)); }
// A note of the core: said from its message when it has an id, else matched by its words.
QString Note_Text(const Note& Said);
// The notes in the window's language, one a line.
QString Notes_Text(const std::vector<Note>& Notes);

// "line 12: <the reason>" as the command line says it, in the window's language; the path is
// not part of it.
QString Reason_Text(const CourseError& Error);

// What went wrong: Reason_Text for a CourseError, else the exception's own words.
QString Failure_Text(const std::exception& Error);

// A number of the core's writing ("11.6", "-3", "2089", "1,234" grouped), alone or before a
// unit ("53.5 km", "11.6 km/h"), in the locale's form ("11,6" in German), with as many
// decimals and without grouping ("1234"); any other text as it is.
QString Figure_Text(const QString& Digits);

}  // namespace korvelin
