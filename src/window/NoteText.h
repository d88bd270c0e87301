// The load's notes (what was done to a course beyond the plain conversion, in English as the
// core and the command line word them) in the window's language. Each note the core writes
// has a template here, its English text with %1, %2 ... where figures, names and nested
// parts stand; a note is matched against the templates and given in the translation of the
// one that fits, its parts put back (nested parts translated the same way). A note that no
// template fits stays as it is.
#pragma once

#include <string>

#include <QString>

namespace korvelin {

QString Note_Text(const QString& Note);
inline QString Note_Text(const std::string& Note) { return Note_Text(QString::fromStdString(Note)); }

}  // namespace korvelin
