/*
 * Words the core's messages in the window's language. Messages with an id are filled from their
 * translated template, part by part. Plain text is instead matched against the English templates,
 * its captured pieces are translated the same way, and the fitting template's translation is
 * filled with them. Both ways end in Figure_Text for numbers and in Filled for templates.
 */
#include "window/NoteText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace korvelin {

namespace {

QString From_Bytes(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

struct Rule {
  MessageId Id;
  QRegularExpression Pattern;  // the English template with each %N as a group
};

// The list's templates as patterns, in the list's order (the order they are tried in).
const std::vector<Rule>& Rules() {
  // Built once, on the first call, and kept for the rest of the run; only the translation in
  // Filled is looked up anew each time.
  static const std::vector<Rule> All = [] {
    std::vector<Rule> Made;
    static const QRegularExpression Place(QStringLiteral("%\\d"));
    for (const MessageId Id : Message_Ids()) {
      const QString Text = QString::fromUtf8(English_Template(Id));
      QString Pattern = QStringLiteral("^");
      qsizetype From = 0;
      for (QRegularExpressionMatchIterator It = Place.globalMatch(Text); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        // A template such as "line %1: %2" becomes in effect "^line (.*?): (.*?)$". The literal
        // text is escaped so that its dots or brackets match only themselves. Groups count by
        // order of appearance, whatever digit the place has.
        Pattern += QRegularExpression::escape(Text.mid(From, M.capturedStart() - From)) + QStringLiteral("(.*?)");
        From = M.capturedEnd();
      }
      Pattern += QRegularExpression::escape(Text.mid(From)) + QStringLiteral("$");
      Made.push_back({Id, QRegularExpression(Pattern, QRegularExpression::DotMatchesEverythingOption)});
    }
    return Made;
  }();
  return All;
}

// Id's template in the window's language with Parts in place.
QString Filled(MessageId Id, const QStringList& Parts) {
  const QString Template = QCoreApplication::translate(Message_Context(Id), English_Template(Id));
  std::vector<std::string> Texts;
  Texts.reserve(std::size_t(Parts.size()));
  for (const QString& Part : Parts) Texts.push_back(Part.toStdString());
  return From_Bytes(Fill_Template(Template.toStdString(), Texts));
}

}  // namespace

QString Figure_Text(const QString& Digits) {
  // Digits with a decimal point, or a whole number grouped by commas ("1,234"), and a unit.
  static const QRegularExpression Number(
      QStringLiteral("^(-?(?:\\d{1,3}(?:,\\d{3})+|\\d+(?:\\.(\\d+))?))((?: (?:m|km|km/h|mi|ft|mph|s))?)$"));
  const QRegularExpressionMatch M = Number.match(Digits);
  if (!M.hasMatch()) return Digits;
  bool Read = false;
  const double Value = M.captured(1).remove(QLatin1Char(',')).toDouble(&Read);
  if (!Read) return Digits;
  QLocale Locale;
  Locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The length of group 2 sets the decimals: "11.60 km" keeps two, while "1,234" has no such group
  // and is written with none.
  return Locale.toString(Value, 'f', int(M.capturedLength(2))) + M.captured(3);
}

QString Message_Text(const Message& Said) {
  if (Said.Id == MessageId::Figure) return Figure_Text(From_Bytes(Said.Text));
  if (English_Template(Said.Id) == nullptr) return Figure_Text(Note_Text(From_Bytes(Said.Text)));
  QStringList Parts;
  for (const Message& Part : Said.Parts) Parts << Message_Text(Part);
  return Filled(Said.Id, Parts);
}

QString Note_Text(const QString& Note) {
  for (const Rule& R : Rules()) {
    const QRegularExpressionMatch M = R.Pattern.match(Note);
    if (!M.hasMatch()) continue;
    // Each part translated where a template fits it, a figure in the locale's form.
    QStringList Parts;
    // A captured piece may itself fit a template, hence the recursion. It ends as long as each
    // template has literal text beside its places, since a piece is then shorter than the note it
    // came from.
    for (int k = 1; k <= M.lastCapturedIndex(); ++k) Parts << Figure_Text(Note_Text(M.captured(k)));
    return Filled(R.Id, Parts);
  }
  return Note;
}

QString Note_Text(const Note& Said) {
  if (Said.Said().Id != MessageId::Text) return Message_Text(Said.Said());
  return Note_Text(From_Bytes(Said));
}

QString Notes_Text(const std::vector<Note>& Notes) {
  QStringList Texts;
  for (const Note& Said : Notes) Texts << Note_Text(Said);
  return Texts.join(QLatin1Char('\n'));
}

QString Reason_Text(const CourseError& Error) {
  const QString Reason = Message_Text(Error.reason_message());
  // A line of zero or less means that the error belongs to no particular line.
  if (Error.line() <= 0) return Reason;
  return Filled(MessageId::ReasonLine, {Figure_Text(QString::number(Error.line())), Reason});
}

QString Failure_Text(const std::exception& Error) {
  if (const auto* Course = dynamic_cast<const CourseError*>(&Error)) return Reason_Text(*Course);
  return From_Bytes(Error.what());
}

}  // namespace korvelin
