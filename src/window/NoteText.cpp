#include "window/NoteText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace korvelin {

namespace {

// The English templates of the notes, in the order they are tried.
constexpr const char* Templates[] = {
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Layout reformatted to one element per line"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Converted to UTF-8 and laid out one element per line"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Not laid out, read line by line as it stands: %1"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Distances computed from positions for 1 track point"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Distances computed from positions for %1 track points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "Distances recomputed from positions for 1 track point: the course's own disagree with them "
                      "(line %1: %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "Distances recomputed from positions for %1 track points: the course's own disagree with them "
                      "(line %2: %3)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 stated where the positions are %2 apart"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "a track point without a distance"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Altitudes filled in for 1 track point"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Altitudes filled in for %1 track points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 track point without a position left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 track points without a position left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 track without any track point with a position left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 tracks without any track point with a position left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course point times matched to the track for 1 course point"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course point times matched to the track for %1 course points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course made from the route%1 of a %2 file: 1 track point"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course made from the route%1 of a %2 file: %3 track points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course made from the track%1 of a %2 file: 1 track point"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course made from the track%1 of a %2 file: %3 track points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 of the %2 left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 and %2"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 more track"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 more tracks"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 more route"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 more routes"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 route"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 routes"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "1 point at latitude or longitude 0 left out, which a course reads as no position"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "%1 points at latitude or longitude 0 left out, which a course reads as no position"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Course name cut to %1 characters: \"%2\""),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "The %1 has no elevations: every track point is at 0 m"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Times taken from the %1"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Times taken from the %1; the start time and speed given are not used"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Times made from %1 at %2: %3"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the route's points have no times"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the track's points have no times"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 of the route's %1 points has no time"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 of the route's %2 points have no time"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 of the track's %1 points has no time"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 of the track's %2 points have no time"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the route's times go backwards at line %1"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the route's times go backwards at point %1"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the track's times go backwards at line %1"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the track's times go backwards at point %1"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 waypoint placed on the track as course points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 waypoints placed on the track as course points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 course point placed on the track"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 course points placed on the track"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 course point farther than %1 m from the track left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 course points farther than %2 m from the track left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 record without a position left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 records without a position left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "FIT file"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 waypoint farther than %1 m from the track left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "%1 waypoints farther than %2 m from the track left out"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "duration %1 \u2192 %2: times re-set at %3 km/h where they went backwards or jumped"),
};

struct Rule {
  const char* Template;
  QRegularExpression Pattern;  // the template with each %N as a group
};

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> All = [] {
    std::vector<Rule> Made;
    static const QRegularExpression Place(QStringLiteral("%\\d"));
    for (const char* Template : Templates) {
      const QString Text = QString::fromUtf8(Template);
      QString Pattern = QStringLiteral("^");
      qsizetype From = 0;
      for (QRegularExpressionMatchIterator It = Place.globalMatch(Text); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        Pattern += QRegularExpression::escape(Text.mid(From, M.capturedStart() - From)) + QStringLiteral("(.*?)");
        From = M.capturedEnd();
      }
      Pattern += QRegularExpression::escape(Text.mid(From)) + QStringLiteral("$");
      Made.push_back({Template, QRegularExpression(Pattern, QRegularExpression::DotMatchesEverythingOption)});
    }
    return Made;
  }();
  return All;
}

}  // namespace

QString Note_Text(const QString& Note) {
  for (const Rule& R : Rules()) {
    const QRegularExpressionMatch M = R.Pattern.match(Note);
    if (!M.hasMatch()) continue;
    QString Text = QCoreApplication::translate("korvelin::NoteText", R.Template);
    // Each part in its place, the parts themselves translated where a template fits them.
    QStringList Parts;
    for (int k = 1; k <= M.lastCapturedIndex(); ++k) Parts << Note_Text(M.captured(k));
    // In one pass, so that a part holding "%2" stays as it is.
    QString Result;
    for (qsizetype i = 0; i < Text.size(); ++i) {
      const qsizetype Index = i + 1 < Text.size() && Text[i] == QLatin1Char('%') ? Text[i + 1].digitValue() - 1 : -1;
      if (Index >= 0 && Index < Parts.size()) {
        Result += Parts[Index];
        ++i;
      } else {
        Result += Text[i];
      }
    }
    return Result;
  }
  return Note;
}

}  // namespace korvelin
