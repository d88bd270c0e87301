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
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Heights from terrain tiles for 1 track point"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Heights from terrain tiles for %1 track points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "No terrain tile for 1 track point, left unchanged (the folder lacks %1)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "No terrain tile for %1 track points, left unchanged (the folder lacks %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "No terrain tile for 1 track point, left unchanged"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "No terrain tile for %1 track points, left unchanged"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "No data in the terrain tiles for 1 track point, left unchanged"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "No data in the terrain tiles for %1 track points, left unchanged"),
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
                      "Recorded activity made into the course \"%1\" of one lap (the activity had %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Recorded activity made into the course \"%1\" of one lap"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "Lap totals set to the converted track: time %1 (was %2), distance %3 (was %4)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Lap totals set to the converted track: time %1 (was %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Lap totals set to the converted track: distance %1 (was %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "unreadable"),
    QT_TRANSLATE_NOOP(
        "korvelin::NoteText",
        "1 GPS spike left out at line %1: a position %2 off both neighbours while they lie close together"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "%1 GPS spikes left out, the first at line %2: positions up to %3 off both neighbours while they "
                      "lie close together"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "1 position at 0 degrees left out at line %1: a coordinate within 0.000001 of 0 where the "
                      "neighbours are far from it"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "%1 positions at 0 degrees left out, the first at line %2: a coordinate within 0.000001 of 0 "
                      "where the neighbours are far from it"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "Converted before: every point but the last stands twice in a row, as this program writes them; "
                      "its points are kept as they are, not doubled again"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Time before 1900 taken as none for 1 track point (line %1)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "Times before 1900 taken as none for %1 track points (the first at line %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Road shape of 1 route point used: %1 points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "Road shape of %1 route points used: %2 points"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "1 empty or unreadable elevation taken as missing (the first at line %1)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "%1 empty or unreadable elevations taken as missing (the first at line %2)"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "all the route's points have the same time"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "all the track's points have the same time"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the route's times stand still over %1 m from line %2 to line %3"),
    QT_TRANSLATE_NOOP("korvelin::NoteText", "the track's times stand still over %1 m from line %2 to line %3"),
    QT_TRANSLATE_NOOP("korvelin::NoteText",
                      "duration %1 \u2192 %2: times re-set at %3 km/h where a step took longer than 8.64 s or went "
                      "backwards"),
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
