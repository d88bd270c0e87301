/*
 * Turns a course summary into lines of text for display. Most lines compare a figure of the source
 * course with that of the converted one, through small helpers that format the value in the chosen
 * units and Both, which joins the pair. The lines on the changed duration and on climbs follow
 * when the summary has them.
 */
#include "window/SummaryText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "profile/ProfileRender.h"
#include "window/NoteText.h"

namespace korvelin {

namespace {

// Takes a variable, so the texts are marked with QT_TRANSLATE_NOOP where they stand, under the
// same context as here; otherwise Qt's tools would not find them.
QString Tr(const char* Text) { return QCoreApplication::translate("korvelin::SummaryText", Text); }

// Compares the finished texts, not the numbers: 10001 m and 10002 m both round to 10.00 km and
// show as one figure without an arrow.
QString Both(const QString& Source, const QString& Converted) {
  return Source == Converted ? Source : Source + QStringLiteral(" \u2192 ") + Converted;
}

}  // namespace

QStringList Summary_Texts(const CourseSummary& Summary, UnitSystem Units) {
  const CourseFigures& S = Summary.Source;
  const CourseFigures& C = Summary.Converted;
  auto Distance = [&](double Metres) {
    return QStringLiteral("%1 %2")
        .arg(Figure_Text(QString::number(Distance_InUnit(Metres / 1000, Units), 'f', 2)))
        .arg(QString::fromLatin1(Distance_Unit(Units)));
  };
  // A course without a duration shows "-"; if both lack one, Both shows a single "-".
  auto Duration = [](const CourseFigures& F) {
    return F.DurationSeconds ? QString::fromStdString(Duration_Text(*F.DurationSeconds)) : QStringLiteral("-");
  };
  auto Height = [&](std::int32_t Metres) {
    return QStringLiteral("%1 %2")
        .arg(std::lround(Altitude_InUnit(Metres, Units)))
        .arg(QString::fromLatin1(Altitude_Unit(Units)));
  };
  QStringList Lines = {
      Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "distance: %1"))
          .arg(Both(Distance(S.DistanceMeters), Distance(C.DistanceMeters))),
      Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "duration: %1")).arg(Both(Duration(S), Duration(C))),
      Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "track points: %1"))
          .arg(Both(QString::number(S.TrackPoints), QString::number(C.TrackPoints))),
      Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "course points: %1"))
          .arg(Both(QString::number(S.CoursePoints), QString::number(C.CoursePoints))),
      Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "climb: %1")).arg(Both(Height(S.Climb), Height(C.Climb))),
      Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "descent: %1")).arg(Both(Height(S.Descent), Height(C.Descent))),
  };
  if (!Summary.DurationChange.empty()) Lines << Note_Text(Summary.DurationChange);
  // Unset climbs give no line, whereas an empty list gives "climbs: 0" without brackets.
  if (Summary.Climbs) {
    QStringList Parts;
    for (const ClimbCategory Category : {ClimbCategory::Hors, ClimbCategory::First, ClimbCategory::Second,
                                         ClimbCategory::Third, ClimbCategory::Fourth, ClimbCategory::None}) {
      const auto Count = std::count_if(Summary.Climbs->begin(), Summary.Climbs->end(),
                                       [Category](const Climb& C) { return C.Category == Category; });
      // Categories without climbs are skipped. One climb of the first category and two without one
      // give a total of 3, with the counts 1 and 2 in brackets, in the order of the loop.
      if (Count == 0) continue;
      Parts << QStringLiteral("%1 %2").arg(Count).arg(
          Category == ClimbCategory::None ? Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "uncategorised"))
                                          : Climb_CategoryName(Category));
    }
    QString Line = Tr(QT_TRANSLATE_NOOP("korvelin::SummaryText", "climbs: %1")).arg(Summary.Climbs->size());
    if (!Parts.isEmpty()) Line += QStringLiteral(" (%1)").arg(Parts.join(QStringLiteral(", ")));
    Lines << Line;
  }
  return Lines;
}

}  // namespace korvelin
