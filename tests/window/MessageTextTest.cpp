// The core's reasons and notes in the window's language: every message of the list has a
// German text with the same placeholders, a refusal reads in German with its figures in the
// German form, a reason without an id still shows in English, and Qt's own texts (the file
// dialog, the dialogs' buttons) come from Qt's German translation.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeWindowServices.h"
#include "convert/Load.h"
#include "convert/TerrainHeights.h"
#include "course/CourseError.h"
#include "course/Message.h"
#include "format/terrain/HgtTile.h"
#include "format/terrain/TerrainTiles.h"
#include "support/CourseFixtures.h"
#include "window/DeviceDialogs.h"
#include "window/FormMain.h"
#include "window/NoteText.h"
#include "window/SettingsDialog.h"
#include "window/Translation.h"

namespace korvelin {
namespace {

// The window in German for one test, English again after it.
class GermanTest : public ::testing::Test {
 protected:
  // When this skips, gtest leaves out the test's body but still calls TearDown, so English is put
  // back in that case too.
  void SetUp() override {
    // The translation is installed for the whole application, not for one window, so it has to be
    // in place before a test builds its widgets or asks for a text.
    if (!Install_Translation(QStringLiteral("de")))
      GTEST_SKIP() << "built without Qt's linguist tools: the window has no German";
  }
  // The tests of one process share the installed language. Left in German, it would reach later
  // tests that expect English words and decimal points.
  void TearDown() override { Install_Translation(QStringLiteral("en")); }
};

// Gives the sorted placeholders of a template, duplicates kept. German word order may turn "%1 of
// %2" into "%2 ... %1"; after sorting both give {"%1", "%2"}, while a lost, added or doubled
// placeholder makes the lists differ. One digit is read after the percent sign, so "%12" would
// count as "%1".
QStringList Placeholders(const QString& Text) {
  QStringList Found;
  static const QRegularExpression Place(QStringLiteral("%\\d"));
  for (auto It = Place.globalMatch(Text); It.hasNext();) Found << It.next().captured();
  Found.sort();
  return Found;
}

TEST_F(GermanTest, EveryReasonAndNoteHasAGermanTextWithTheSamePlaceholders) {
  // Walks the list the program itself keeps, so a message added to that list is checked here
  // without touching this test.
  for (const MessageId Id : Message_Ids()) {
    const QString English = QString::fromUtf8(English_Template(Id));
    // QCoreApplication::translate hands back the source text when it finds no translation. That is
    // why the check below for a German text that differs from the English one catches a missing
    // entry; a translation worded exactly like its English would fail as well.
    const QString German = QCoreApplication::translate(Message_Context(Id), English_Template(Id));
    // Names the template in the output of a failing check, since the ids themselves have no
    // readable form here.
    SCOPED_TRACE(English.toStdString());
    EXPECT_NE(German, English);
    EXPECT_FALSE(German.trimmed().isEmpty());
    EXPECT_EQ(Placeholders(German), Placeholders(English));
  }
}

TEST_F(GermanTest, RefusalsReadInGermanWithGermanFigures) {
  struct Case {
    CourseError Error;
    const char* German;
  };
  // The first argument is the line of the file: 2089 puts "Zeile 2089: " before the reason, 0 puts
  // nothing there. A message may be a part of another, as the empty file's reason is inside the
  // first case, and is then put into German too. A part given as plain words is translated if a
  // template has those words, as with the check sum, and otherwise stays as it came, as
  // "mismatched tag" does.
  const Case Cases[] = {
      {CourseError(0, Message(MessageId::ReasonNotACourse, {Message(MessageId::ReasonIsEmpty, {})})),
       "ist leer: keine Strecke zum Konvertieren"},
      {CourseError(2089, Message(MessageId::ReasonNotWellFormedXmlAt, {Figure(17), "mismatched tag"})),
       "Zeile 2089: kein wohlgeformtes XML in Spalte 17: mismatched tag"},
      {CourseError(
           0, Message(MessageId::ReasonFitDamaged, {Figure(31731), "the file's check sum does not match its bytes"})),
       "besch\u00e4digt bei Byte 31731: die Pr\u00fcfsumme der Datei stimmt nicht mit ihren Bytes \u00fcberein"},
      {CourseError(0, Message(MessageId::ReasonRouteSpeed, {Figure("150"), Figure("200.5")})),
       "die Geschwindigkeit f\u00fcr die Zeiten der Route muss \u00fcber 0 und h\u00f6chstens bei 150 km/h liegen, "
       "nicht bei 200,5"},
      // Worded without an id, but with the words of one: found by its template.
      {CourseError(3, "<Trackpoint> block is not closed by </Trackpoint>"),
       "Zeile 3: <Trackpoint>-Block wird nicht von </Trackpoint> geschlossen"},
      // A reason nobody gave an id yet shows as it is.
      {CourseError(0, "the course holds a NUL byte at line 4"), "the course holds a NUL byte at line 4"},
  };
  // The English from what() is printed on a failure to tell which case it was.
  for (const Case& C : Cases) EXPECT_EQ(Reason_Text(C.Error).toStdString(), C.German) << C.Error.what();
  // A note's figures, each in its place.
  EXPECT_EQ(Note_Text(QStringLiteral("Lap totals set to the converted track: time 1:01:20 (was 1:00:00), distance "
                                     "25356.2 m (was 24000.0 m)"))
                .toStdString(),
            "Rundensummen nach dem umgewandelten Track gesetzt: Zeit 1:01:20 (war 1:00:00), Distanz 25356,2 m (war "
            "24000,0 m)");
  // The trailing zeros stay: the figure's text is turned into the German form with the decimals it
  // had, not shortened to 139.
  EXPECT_EQ(Figure_Text(QStringLiteral("139.00")), "139,00");
  EXPECT_EQ(Figure_Text(QStringLiteral("11.6 km/h")), "11,6 km/h");
  EXPECT_EQ(Figure_Text(QStringLiteral("-3")), "-3");
  EXPECT_EQ(Figure_Text(QStringLiteral("12345.5")), "12345,5");  // no grouping
  EXPECT_EQ(Figure_Text(QStringLiteral("1,234")), "1234");       // not 1,234 = 1.234
  EXPECT_EQ(Figure_Text(QStringLiteral("12,34")), "12,34");      // no English number: as it is
  // Plain words without an id: the template is found by its wording and 4 and 1,108 are lifted out
  // as its figures. The comma in 1,108 groups thousands in English and would read as a decimal
  // sign in German, so it is dropped.
  EXPECT_EQ(Note_Text(QStringLiteral("Road shape of 4 route points used: 1,108 points")).toStdString(),
            "Stra\u00dfenverlauf von 4 Routenpunkten verwendet: 1108 Punkte");
  EXPECT_EQ(Figure_Text(QStringLiteral("1.5 Loop")), "1.5 Loop");  // a name, not a figure
}

// Stands outside the German fixture and sets English itself, so it also runs in a build that has
// no German and does not depend on which test ran before.
TEST(EnglishMessages, AreTheCommandLinesWordsAndFigures) {
  Install_Translation(QStringLiteral("en"));
  const CourseError Error(5, Message(MessageId::ReasonRouteSpeed, {Figure("150"), Figure("200.5")}));
  // In English the window's text must equal what() to the letter, with the line number 5 in front
  // and the figure 200.5 keeping its point.
  EXPECT_EQ(Reason_Text(Error).toStdString(), Error.what());
  EXPECT_EQ(Figure_Text(QStringLiteral("139.00")), "139.00");
}

// The window shows a refused file's reason in German, after the headline that suits the file.
TEST_F(GermanTest, TheWindowSaysWhyInGerman) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  test::FakeWindowServices Services;
  // The window works with Services, which is therefore declared first: locals are destroyed in
  // reverse order, so the window goes before the services it was given.
  FormMain Form(Services);
  struct Case {
    const char* Name;
    QByteArray Bytes;
    const char* Headline;
    const char* Detail;
  };
  // The headline goes with the kind of file: the empty .crs gets the advice to check it with
  // Garmin Training Center, the broken .gpx does not. In the second file a trkpt is never closed;
  // its expected detail stops before the column number, which depends on where the parser notices
  // the mismatch.
  const Case Cases[] = {
      {"leer.crs", "", "Fehler beim Lesen der Strecke! Bitte mit Garmin Training Center pr\u00fcfen!",
       "ist leer: keine Strecke zum Konvertieren"},
      {"kaputt.gpx", "<gpx version=\"1.1\"><trk><trkseg><trkpt lat=\"47\" lon=\"8\"></trkseg></gpx>",
       "Fehler beim Lesen der Strecke!", "Zeile 1: kein wohlgeformtes XML in Spalte"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    QFile File(Folder.filePath(QString::fromLatin1(C.Name)));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(C.Bytes);
    File.close();
    // The same window and services serve both cases, so the messages are emptied first; the count
    // of 1 below then belongs to this load alone.
    Services.Messages.clear();
    Form.Load_CourseFile(File.fileName());
    ASSERT_EQ(Services.Messages.size(), 1u);
    // The message shows the bare file name on a second line, without the temporary folder it was
    // loaded from.
    EXPECT_EQ(Services.Messages[0].Text, QString::fromUtf8(C.Headline) + '\n' + QString::fromLatin1(C.Name));
    EXPECT_TRUE(Services.Messages[0].Detail.startsWith(QString::fromUtf8(C.Detail)))
        << Services.Messages[0].Detail.toStdString();
    // The empty totals stay dashes, not a made-up 0.
    EXPECT_EQ(Form.findChild<QLabel*>("Label9")->text(), "- - -");
  }
}

TEST_F(GermanTest, TheSettingsShowDatesAndFiguresInTheGermanForm) {
  test::FakeWindowServices Services;
  SettingsDialog Settings(Services);
  // The time is given in UTC, so the text expected below does not change with the time zone of the
  // machine.
  Settings.Start()->setDateTime(QDateTime(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC));
  EXPECT_EQ(Settings.Start()->text(), "01.06.2025 08:00 UTC");
  EXPECT_TRUE(Settings.Speed()->toolTip().contains(QStringLiteral("11,6 km/h")))
      << Settings.Speed()->toolTip().toStdString();
}

// A load's notes carry their message: the window says them from it, the command line
// writes the words made from it.
TEST_F(GermanTest, TheNotesOfALoadCarryTheirMessages) {
  // A ride without distances and with one cue at 700, so that the load has to compute the
  // distances and match a course point's time, and leaves a note about each.
  test::RideOptions Planned;
  Planned.Distances = false;
  Planned.Cues = {{"Bridge", 700}};
  NullServices Quiet;
  const LoadedCourse Loaded = Load_CourseBytes(test::Ride_Course(Planned), "ride.tcx", Quiet);
  ASSERT_TRUE(Loaded.Loaded());
  ASSERT_GE(Loaded.Notes.size(), 2u);
  const Note& Distances = Loaded.Notes[0];
  // A Note compares as its English string and also carries the message it was made from. The
  // checks below tie the two together: the message's English has to give the same string again.
  EXPECT_EQ(Distances, "Distances computed from positions for 40 track points");
  EXPECT_EQ(Distances.Said().Id, MessageId::NoteDistancesComputedFromPositionsTrackPoints);
  EXPECT_EQ(English_Text(Distances.Said()), Distances);
  EXPECT_EQ(Note_Text(Distances), QString::fromUtf8("Distanzen aus den Positionen berechnet f\u00fcr 40 Trackpunkte"));
  // One course point: the template of one, without a count.
  const auto Retimed = std::find_if(Loaded.Notes.begin(), Loaded.Notes.end(), [](const Note& N) {
    // Looked up by its id rather than its place, so other notes may come before it. The id ending
    // in 1 is the singular form, whose text has the "1" written in it.
    return N.Said().Id == MessageId::NoteCoursePointTimesMatchedTrack1;
  });
  // Has to stop the test here, as the lines below dereference the iterator.
  ASSERT_NE(Retimed, Loaded.Notes.end());
  EXPECT_EQ(*Retimed, "Course point times matched to the track for 1 course point");
  EXPECT_TRUE(Retimed->Said().Parts.empty());
}

// The reasons and notes of FIT files cut short, unit folders, characters XML forbids, times
// before 1900 and activities made courses: said from their ids, and as plain words of the
// same English found by their templates.
TEST_F(GermanTest, TheCutShortTheUnitsAndTheMadeTimesReadInGerman) {
  struct Case {
    CourseError Error;
    const char* German;
  };
  const Case Cases[] = {
      {CourseError(0, Message(MessageId::ReasonFitCutShort, {Figure(5000), Figure(41647)})),
       "abgeschnitten bei Byte 5000: die Datei endet dort, ihr Kopf gibt ihr aber 41647 Bytes"},
      {CourseError(0, Message(MessageId::ReasonNotACourse, {Message(MessageId::ReasonFitHeaderAlone, {})})),
       "ist ein FIT-Kopf ohne Datens\u00e4tze: keine Strecke zum Konvertieren"},
      {CourseError(0, Message(MessageId::ReasonFolderNameTooLong, {"Touren", Figure(255)})),
       "der Name \u201eTouren...\u201c des Streckenordners ist l\u00e4nger, als das Dateisystem des Ger\u00e4ts "
       "erlaubt (h\u00f6chstens 255 Bytes)"},
      // The file replacement's own words inside its reason, found by their template.
      {CourseError(0, Message(MessageId::ReasonCannotWrite, {Message(MessageId::ReasonTheWorkbook, {}), "ride.xlsx",
                                                             "a folder of that name is in the way"})),
       "die Arbeitsmappe \u201eride.xlsx\u201c l\u00e4sst sich nicht schreiben: ein Ordner dieses Namens steht im Weg"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Reason_Text(C.Error).toStdString(), C.German) << C.Error.what();
    EXPECT_EQ(Note_Text(QString::fromUtf8(C.Error.what())).toStdString(), C.German) << C.Error.what();
  }

  // A NUL inside a course's name, refused at its line by the load.
  const std::string Ride = test::Ride_Course();
  // "<Name>" has 6 characters, so 7 past its start is just behind the first letter of the name.
  const std::size_t At = Ride.find("<Name>") + 7;
  // The NUL is added as a single char, which std::string counts like any other. Inside a C string
  // literal it would end the text there and the rest of the course would be lost.
  const std::string Course = Ride.substr(0, At) + '\0' + Ride.substr(At);
  NullServices Quiet;
  const LoadedCourse Refused = Load_CourseBytes(Course, "nul.tcx", Quiet);
  ASSERT_TRUE(Refused.Refusal.has_value());
  EXPECT_EQ(Refused.Refusal->reason(), "the character U+0000 is not allowed in XML");
  // reason() leaves the line out, Reason_Text puts it in front. Only the end is compared, so the
  // test does not depend on the line the name stands on in the fixture.
  EXPECT_TRUE(Reason_Text(*Refused.Refusal).endsWith(QStringLiteral(": das Zeichen U+0000 ist in XML nicht erlaubt")))
      << Reason_Text(*Refused.Refusal).toStdString();

  // An activity's note with all it may say, and made times that stand still from one line to
  // another, as plain words and from their messages alike.
  const Message Activity(
      MessageId::NoteThenFoldersLeftOut,
      {Message(MessageId::NoteThenDistancesCountedFromFirstPoint,
               {Message(MessageId::NoteThenMoreActivitiesLeftOut,
                        {Message(MessageId::NoteRecordedActivityMadeIntoCourseOne, {"2024-05-01 Ride", Figure(3)}),
                         Figure(2)}),
                Figure("1523.5")})});
  // The note is built from the inside out: the recorded activity is the first part of the
  // activities left out, that one of the distances, and that one of the folders. Each outer
  // message adds its clause after the inner text, which gives the order of the sentence below.
  const Note ActivityNote(Activity);
  EXPECT_EQ(ActivityNote,
            "Recorded activity made into the course \"2024-05-01 Ride\" of one lap (the activity had 3); 2 more "
            "activities left out; distances counted from its first point, which the activity had at 1523.5 m; its "
            "folders left out");
  const char* ActivityGerman =
      "Aufgezeichnete Aktivit\u00e4t zur Strecke \u201e2024-05-01 Ride\u201c mit einer Runde gemacht (die "
      "Aktivit\u00e4t "
      "hatte 3); 2 weitere Aktivit\u00e4ten ausgelassen; Distanzen ab ihrem ersten Punkt gez\u00e4hlt, den die "
      "Aktivit\u00e4t bei 1523,5 m hatte; ihre Ordner ausgelassen";
  EXPECT_EQ(Note_Text(ActivityNote).toStdString(), ActivityGerman);
  // The cast passes the string alone, without its message, so the nested templates must be
  // recognised one inside the other from the words.
  EXPECT_EQ(Note_Text(static_cast<const std::string&>(ActivityNote)).toStdString(), ActivityGerman);

  // The start time is a plain string and stays as it is in German, while 11.6 km/h is a Figure and
  // becomes 11,6 km/h. The same line message is used twice, with 17 and 26, for the two ends of
  // the stretch.
  const Note Stuck(Message(
      MessageId::NoteTimesMadeFrom,
      {"2024-05-01T08:00:00Z", Figure("11.6 km/h"),
       Message(MessageId::NoteTracksTimesStandStillOverM, {Figure("120"), Message(MessageId::NoteAtLine, {Figure(17)}),
                                                           Message(MessageId::NoteAtLine, {Figure(26)})})}));
  EXPECT_EQ(Stuck,
            "Times made from 2024-05-01T08:00:00Z at 11.6 km/h: the track's times stand still over 120 m "
            "from line 17 to line 26");
  const char* StuckGerman =
      "Zeiten ab 2024-05-01T08:00:00Z mit 11,6 km/h gemacht: die Zeiten des Tracks stehen still "
      "\u00fcber 120 m von Zeile 17 bis Zeile 26";
  EXPECT_EQ(Note_Text(Stuck).toStdString(), StuckGerman);
  EXPECT_EQ(Note_Text(static_cast<const std::string&>(Stuck)).toStdString(), StuckGerman);
  // Counted chooses between two ids by its number: 3 takes the "many" one. The text then shows the
  // count 3 as well as the extra figure 12, the first such line.
  EXPECT_EQ(Note_Text(Note(Counted(3, MessageId::NoteOneTimeBefore1900TakenAsNone,
                                   MessageId::NoteManyTimesBefore1900TakenAsNone, {Figure(12)})))
                .toStdString(),
            "Zeiten vor 1900 als keine genommen f\u00fcr 3 Trackpunkte (die erste in Zeile 12)");
}

// The notes of turn cues made from the track's shape, and the refusal of a lead below 0:
// said from their ids in German.
TEST_F(GermanTest, TheTurnCueNotesAndTheirLeadReadInGerman) {
  // 150 m east, 150 m north and 150 m east again: a left and a right turn.
  const std::string Turning =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
      "<trkpt lat=\"47.370000\" lon=\"8.540000\"/><trkpt lat=\"47.370000\" lon=\"8.542000\"/>"
      "<trkpt lat=\"47.371400\" lon=\"8.542000\"/><trkpt lat=\"47.371400\" lon=\"8.544000\"/>"
      "</trkseg></trk></gpx>\n";
  NullServices Quiet;
  LoadOptions Options;
  // Turn cues are made only on request here; the same Options are used again below with a lead
  // added.
  Options.TurnCues = true;
  const LoadedCourse Loaded = Load_CourseBytes(Turning, "turns.gpx", Quiet, Options);
  ASSERT_TRUE(Loaded.Loaded());
  // The note about the cues is expected as the last one of the load, after whatever else the load
  // had to say.
  const Note& Made = Loaded.Notes.back();
  EXPECT_EQ(Made, "2 turn cues made from the track's shape");
  EXPECT_EQ(Made.Said().Id, MessageId::NoteManyTurnCuesMade);
  EXPECT_EQ(Note_Text(Made).toStdString(), "2 Abbiegehinweise aus der Form des Tracks gemacht");
  EXPECT_EQ(Note_Text(Note(Message(MessageId::NoteTurnCuesNotMadeNotOneCourse, {}))).toStdString(),
            "Keine Abbiegehinweise gemacht: die Datei enth\u00e4lt nicht genau eine Strecke");
  // A count of 1 takes the other id, as German needs the singular "Abbiegehinweis" here.
  EXPECT_EQ(Note_Text(Note(Counted(1, MessageId::NoteOneTurnCueMade, MessageId::NoteManyTurnCuesMade))).toStdString(),
            "1 Abbiegehinweis aus der Form des Tracks gemacht");

  // TurnCues is still on from above, so the only change against the load that succeeded is the
  // negative lead. The load reports it as a Refusal in its result instead of throwing, and the
  // figure reads -2.5 in reason() but -2,5 in German.
  Options.CueLeadMetres = -2.5;
  const LoadedCourse Refused = Load_CourseBytes(Turning, "turns.gpx", Quiet, Options);
  ASSERT_TRUE(Refused.Refusal.has_value());
  EXPECT_EQ(Refused.Refusal->reason(), "the turn cues' lead must be 0 metres or more, not -2.5");
  EXPECT_EQ(Reason_Text(*Refused.Refusal).toStdString(),
            "der Vorlauf der Abbiegehinweise muss 0 Meter oder mehr betragen, nicht -2,5");
}

// The terrain tiles' notes and refusals, from their messages.
TEST_F(GermanTest, TheTerrainTilesNotesAndRefusalsReadInGerman) {
  // The counts are filled in by hand, so no tiles are needed for the notes. NoTile is 1 to get the
  // singular "1 Trackpunkt", the other two counts get the plural.
  TerrainFill Fill;
  Fill.Given = 220;
  Fill.NoTile = 1;
  Fill.Voids = 40;
  Fill.MissingTiles = {"N46E009", "N47E009"};
  std::vector<std::string> German;
  for (const Note& N : Terrain_Notes(Fill)) German.push_back(Note_Text(N).toStdString());
  // Comparing the whole list also fixes the number of notes and their order: heights given, tiles
  // missing, tiles without data.
  EXPECT_EQ(German, (std::vector<std::string>{
                        "H\u00f6hen aus Gel\u00e4ndekacheln f\u00fcr 220 Trackpunkte",
                        "Keine Gel\u00e4ndekachel f\u00fcr 1 Trackpunkt, unver\u00e4ndert gelassen (nicht im Ordner: "
                        "N46E009, N47E009)",
                        "Keine Daten in den Gel\u00e4ndekacheln f\u00fcr 40 Trackpunkte, unver\u00e4ndert gelassen",
                    }));

  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  // A path inside the fresh temporary folder that is never created.
  const std::string Missing = Folder.filePath(QStringLiteral("none")).toStdString();
  try {
    // The tiles' classes throw their CourseError, unlike a course's load; getting past this line
    // is the failure.
    TerrainTiles Tiles(Missing);
    ADD_FAILURE() << "a missing folder was taken";
  } catch (const CourseError& Error) {
    EXPECT_EQ(Reason_Text(Error).toStdString(),
              "der Ordner der Gel\u00e4ndekacheln \u201e" + Missing + "\u201c ist kein Ordner");
  }
  QFile Short(Folder.filePath(QStringLiteral("N46E007.hgt")));
  ASSERT_TRUE(Short.open(QIODevice::WriteOnly));
  // Writes 5 bytes, as the string's closing NUL is not written. The two sizes named in the refusal
  // are those of square tiles with two bytes a height: 1201 x 1201 x 2 = 2884802 and 3601 x 3601 x
  // 2 = 25934402.
  Short.write("short");
  Short.close();
  try {
    (void)Read_HgtTile(Short.fileName().toStdString(), {46, 7});
    ADD_FAILURE() << "a tile of 5 bytes was taken";
  } catch (const CourseError& Error) {
    EXPECT_EQ(Reason_Text(Error).toStdString(), "die Gel\u00e4ndekachel \u201e" + Short.fileName().toStdString() +
                                                    "\u201c l\u00e4sst sich nicht lesen: sie hat 5 Bytes, nicht "
                                                    "2884802 (3 Bogensekunden) oder 25934402 (1 Bogensekunde)");
  }
}

// Gives an empty text when the dialog has no button box or the box lacks that button, so a
// caller's comparison fails instead of the test crashing on a null pointer.
QString Button_Text(QWidget* Dialog, QDialogButtonBox::StandardButton Which) {
  auto* Box = Dialog->findChild<QDialogButtonBox*>();
  return Box != nullptr && Box->button(Which) != nullptr ? Box->button(Which)->text() : QString();
}

TEST_F(GermanTest, QtsOwnTextsAreGerman) {
  const QString Folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Qt's own texts come from a file installed with Qt, apart from the window's German, so this
  // needs a skip of its own besides the one in SetUp.
  if (!QFile::exists(Folder + QStringLiteral("/qtbase_de.qm")))
    GTEST_SKIP() << "Qt's own German (qtbase_de.qm, Debian's qt6-translations-l10n) is not installed";
  EXPECT_TRUE(Qt_TranslationLoaded());

  // The open dialog as Korvelin shows it where the desktop offers none of its own.
  QFileDialog Dialog(nullptr, QString(), QDir::tempPath());
  // Makes Qt build the dialog from its own widgets. The labels and buttons looked up below are
  // children of that form; a desktop's native dialog would not offer them.
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(Dialog.findChild<QLabel*>("lookInLabel")->text(), QString::fromUtf8("Suchen in:"));
  // The label marks its shortcut key with an ampersand, whose place is up to the translation, so
  // it is taken out before comparing.
  EXPECT_EQ(Dialog.findChild<QLabel*>("fileNameLabel")->text().remove('&'), QString::fromUtf8("Dateiname:"));
  EXPECT_EQ(Button_Text(&Dialog, QDialogButtonBox::Cancel), "Abbrechen");

  test::FakeWindowServices Services;
  SettingsDialog Settings(Services);
  EXPECT_EQ(Button_Text(&Settings, QDialogButtonBox::Cancel), "Abbrechen");
  UnitChoiceDialog Units({QStringLiteral("EDGE705 unter /media/GARMIN")});
  EXPECT_EQ(Button_Text(&Units, QDialogButtonBox::Cancel), "Abbrechen");
  // A QLocale built without arguments is the application's default one, so this checks that
  // figures formatted through it get the German comma.
  EXPECT_EQ(QLocale().decimalPoint(), ",");
}

}  // namespace
}  // namespace korvelin
