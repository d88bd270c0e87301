// The summary frame's figures in the window's language and units: the lines Summary_Lines
// gives the command line ("distance: 2.73 km", "duration: 0:09:06", ...), worded through
// Qt's translation, with distances in km or mi and climbs in m or ft, and the duration
// change line translated as the notes are; for a course whose climbs were found, their count
// by category.
#pragma once

#include <QStringList>

#include "convert/CourseSummary.h"
#include "window/Units.h"

namespace korvelin {

// The same lines as Summary_Lines in English and metric units, but for the climbs: one line
// "climbs: 3 (1 Hors Category, 2 4th Category)" (the profile tells each climb's figures).
QStringList Summary_Texts(const CourseSummary& Summary, UnitSystem Units);

}  // namespace korvelin
