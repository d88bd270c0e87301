// The window in German and in English: the language chosen from the setting and the system,
// every text of the German window translated (the original German texts word for word), and no
// German in the English one.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "FakeWindowServices.h"
#include "profile/ProfileRender.h"
#include "support/CourseFixtures.h"
#include "window/CoursePointList.h"
#include "window/FormMain.h"
#include "window/ModulCommonDialog.h"
#include "window/NoteText.h"
#include "window/ProfileWidget.h"
#include "window/SettingsDialog.h"
#include "window/Translation.h"
#include "window/WrappingButton.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

// A table of cases: the kept setting, the system's languages and the language expected. The
// setting wins when it names German or English, then the system's list is asked, and English is
// what remains.
TEST(ChooseLanguage, TheSettingFirstThenTheSystemsLanguages) {
  struct Case {
    const char* Setting;
    QStringList System;
    const char* Expected;
  };
  // The cases also fix the forms accepted: "de-DE" and "de_CH" both count as German, and " DE " is
  // read without its spaces and in lower case. A setting of "fr" is not one of the window's
  // languages, so it is passed over and "de-AT" of the system decides. An empty system list gives
  // "en".
  const Case Cases[] = {
      {"", {"de-DE", "en-US"}, "de"},
      {"", {"de_CH"}, "de"},
      {"", {"fr-FR", "en-GB"}, "en"},
      {"", {"fr-FR"}, "en"},
      {"", {}, "en"},
      {"en", {"de-DE"}, "en"},
      {"de", {"en-US"}, "de"},
      {" DE ", {"en-US"}, "de"},
      {"fr", {"de-AT"}, "de"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Choose_Language(C.Setting, C.System), C.Expected) << C.Setting;
}

// Every text a person reads in the window, by the object it belongs to.
std::map<QString, QString> Texts_Of(QWidget* Form) {
  // Keys are the object's name and the kind of text, such as "Label7.text" or "Command1.tip", so
  // the same text can be found again in a window of another language. Objects sharing a name share
  // a key, and the last one read stays.
  std::map<QString, QString> Texts;
  auto Keep = [&](const QObject* Object, const char* What, const QString& Text) {
    // Empty texts are left out, so a label without a tooltip gives no entry to compare.
    if (!Text.isEmpty()) Texts[Object->objectName() + QLatin1Char('.') + QLatin1String(What)] = Text;
  };
  for (QLabel* Label : Form->findChildren<QLabel*>()) {
    Keep(Label, "text", Label->text());
    Keep(Label, "tip", Label->toolTip());
  }
  for (QAbstractButton* Button : Form->findChildren<QAbstractButton*>()) {
    Keep(Button, "text", Button->text());
    Keep(Button, "tip", Button->toolTip());
  }
  for (QGroupBox* Frame : Form->findChildren<QGroupBox*>()) Keep(Frame, "title", Frame->title());
  // Header texts get one key for each column, "header0", "header1" and so on. The digit is a
  // single character, so this holds for up to ten columns. The temporary byte array lives until
  // Keep returns, which keeps the pointer handed over valid.
  for (CoursePointList* List : Form->findChildren<CoursePointList*>())
    for (int Column = 0; Column < List->columnCount(); ++Column)
      Keep(List, QByteArray("header").append(char('0' + Column)).constData(), List->headerItem()->text(Column));
  return Texts;
}

// The installed language belongs to the whole program and not to one window. Open therefore sets
// it before the window is made, and TearDown puts English back for the tests that follow.
class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
  void TearDown() override {
    // The window goes first, so the change back to English does not have to be carried through a
    // window that is about to close. Where a test opened none, this does nothing.
    Form.reset();
    Install_Translation(QStringLiteral("en"));
  }
  // The window in Language with the made-up ride loaded.
  void Open(const char* Language) {
    // The old window must be gone before Services is replaced below, because it works on that
    // object. Replacing it clears the settings, messages and queued answers of the previous
    // window. No course is loaded here: a test queues Ride() and calls Load_Course itself.
    Form.reset();
    Install_Translation(QString::fromLatin1(Language));
    Services = FakeWindowServices();
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  // Writes the ride file and returns its path. It is made without distances, so loading it has to
  // compute them and leave a note, and with a cue named Bridge, which fills the course point list.
  // The file is closed on return, before a load opens it.
  QString Ride() {
    test::RideOptions Planned;
    Planned.Distances = false;
    Planned.Cues = {{"Bridge", 700}};
    const QString Path = Folder.filePath("ride.tcx");
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray::fromStdString(test::Ride_Course(Planned)));
    return Path;
  }
  QString Text(const char* Name) { return Form->findChild<QLabel*>(Name)->text(); }

  // Destroyed from the last to the first: the window, then the services it uses, then the folder.
  QTemporaryDir Folder;
  FakeWindowServices Services;
  std::unique_ptr<FormMain> Form;
};

// One pass through the German window: the empty window, the loaded ride, an error on loading, an
// error on export, the open dialog, and at the end a comparison with the English window, text by
// text.
TEST_F(TranslationTest, TheGermanWindowIsGermanThroughout) {
  // Installing gives false when the program was built without the translations. The test is then
  // skipped, since there would be no German to check.
  if (!Install_Translation(QStringLiteral("de")))
    GTEST_SKIP() << "built without Qt's linguist tools: the window has no German";
  EXPECT_EQ(Installed_Language(), "de");
  Open("de");
  EXPECT_EQ(Form->findChild<QGroupBox*>("Frame1")->title(), "Strecke laden");
  EXPECT_EQ(Form->findChild<QAbstractButton*>("Command1")->text(), "Strecke laden ...");
  EXPECT_EQ(Form->findChild<QAbstractButton*>("Command4")->text(), "Garmin Training Center");
  EXPECT_EQ(Text("Label1"), "Keine Strecke geladen !!!");
  EXPECT_EQ(Text("Label5"), "Datei nicht konvertiert !!!");
  EXPECT_EQ(Text("Label7"), "Gesamtanstieg [m]:");
  // Taken while nothing is loaded, because the English window at the end is compared in that same
  // state. With a ride loaded, file names and figures would be the same in both languages.
  const std::map<QString, QString> Empty = Texts_Of(Form.get());

  Services.DialogAnswers << Ride();
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label3"), "Anzahl Trackpunkte: 40");
  EXPECT_EQ(Form->windowTitle(), "ride.tcx - Korvelin");
  // German figures have a decimal comma, so 2.73 km reads "2,73 km"; the duration keeps its
  // colons. The text is cut after the arrow, as the number of converted points is not the matter
  // here.
  EXPECT_TRUE(Text("SummaryFigures").startsWith("Distanz: 2,73 km\nDauer: 0:09:06\nTrackpunkte: 40 \u2192 "))
      << Text("SummaryFigures").toStdString();
  // This note appears because the ride was written without distances.
  EXPECT_TRUE(Text("SummaryNotes").startsWith("Distanzen aus den Positionen berechnet f\u00fcr 40 Trackpunkte"))
      << Text("SummaryNotes").toStdString();
  EXPECT_TRUE(
      Form->findChild<QLabel*>("Label3")->toolTip().contains("Zeit auf den Track abgestimmt f\u00fcr 1 Streckenpunkt"))
      << Form->findChild<QLabel*>("Label3")->toolTip().toStdString();
  EXPECT_EQ(Form->Point_List()->topLevelItem(0)->text(1), QString::fromUtf8("\u2022 Allgemein"));
  // section(" - ", 1) drops what stands before the first separator and keeps the rest, separators
  // included: "A - B - C" gives "B - C". The two totals are thus compared without the course's
  // name.
  EXPECT_EQ(Profile_Title(Form->Profile_View()->Profile()).section(" - ", 1),
            QStringLiteral("Gesamtanstieg [m]: %1 - Gesamtabstieg [m]: %2")
                .arg(Form->Course().Totals.TotalIncrease)
                .arg(Form->Course().Totals.TotalDecrease));

  // The messages: the original English ones translated, the German ones word for word.
  QFile Empty_File(Folder.filePath("leer.crs"));
  // Opened for writing and closed at once, which leaves a file of no bytes. Loading it by path
  // needs no dialog answer and must end in exactly one message, with the file's name but not its
  // folder.
  ASSERT_TRUE(Empty_File.open(QIODevice::WriteOnly));
  Empty_File.close();
  Form->Load_CourseFile(Empty_File.fileName());
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text,
            "Fehler beim Lesen der Strecke! Bitte mit Garmin Training Center pr\u00fcfen!\nleer.crs");
  // Cleared so that the count after the export covers the export's message alone.
  Services.Messages.clear();
  // The ride is loaded again after the failed load, so that there is a course to export.
  Services.DialogAnswers << Folder.filePath("ride.tcx");
  Form->Load_Course();
  // Lets the workbook be written but not opened. That is why the message speaks of opening, while
  // its detail names the place the file was written to.
  Services.OpenWorkbookWorks = false;
  Form->Export_Course();
  ASSERT_EQ(Services.Messages.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(Services.Messages[0].Text,
            "Der Versuch Microsoft Excel zu \u00f6ffnen ist fehlgeschlagen!\n\r"
            "\u00dcberpr\u00fcfen Sie, ob das Programm auf Ihrem PC installiert ist.");
#else
  EXPECT_EQ(Services.Messages[0].Text,
            "Der Versuch, die Tabellenkalkulation zu \u00f6ffnen, ist fehlgeschlagen!\n\r"
            "\u00dcberpr\u00fcfen Sie, ob eine Tabellenkalkulation auf Ihrem PC installiert ist.");
#endif
  EXPECT_TRUE(Services.Messages[0].Detail.startsWith("Die Arbeitsmappe wurde geschrieben nach:\n"));

  // The open dialog's title is the original "Öffnen".
  QString Title;
  // Show_OpenDialog does not return until its dialog closes, so the timer has to be set
  // beforehand. It fires inside the dialog's own event loop, notes the title and rejects the
  // dialog; without the reject the test would hang. Title is captured by reference and outlives
  // that call.
  QTimer::singleShot(0, [&] {
    for (QWidget* Top : QApplication::topLevelWidgets())
      if (auto* Dialog = qobject_cast<QFileDialog*>(Top)) {
        Title = Dialog->windowTitle();
        Dialog->reject();
      }
  });
  Show_OpenDialog(nullptr, "Course (*.crs)|*.crs", "", Folder.path());
  EXPECT_EQ(Title, QString::fromUtf8("\u00d6ffnen"));

  // Every text of the German window differs from the English one, but for names.
  const std::map<QString, QString> German = Texts_Of(Form.get());
  // Closes the German window, so its texts had to be collected before this line.
  Open("en");
  const std::map<QString, QString> English = Texts_Of(Form.get());
  // Texts that are rightly the same in both languages: names, a unit and a placeholder.
  const QStringList Names = {"Garmin Training Center", "- - -", "Korvelin", "km"};
  for (const auto& [Key, Text] : Empty) {
    SCOPED_TRACE(Key.toStdString());
    // Both windows must have the same keys, or a text would go unchecked. It is fatal because at()
    // throws on a missing key.
    ASSERT_TRUE(English.count(Key));
    if (!Names.contains(Text)) {
      EXPECT_NE(Text, English.at(Key));
    }
  }
  // Guards against a comparison that passes because hardly any texts were found.
  EXPECT_GT(German.size(), 20u);
}

TEST_F(TranslationTest, TheEnglishWindowHasNoGerman) {
  Open("en");
  EXPECT_EQ(Installed_Language(), "en");
  Services.DialogAnswers << Ride();
  Form->Load_Course();
  // The failing workbook makes the export show a message, so there is message text to examine
  // besides the window's own.
  Services.OpenWorkbookWorks = false;
  Form->Export_Course();
  Form->Show_Result();
  // The umlauts in both cases and the sharp s. One of them in a text is enough to call it German.
  const QString German = QString::fromUtf8("\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df");
  auto Has_German = [&](const QString& Text) {
    for (QChar C : German)
      if (Text.contains(C)) return true;
    // Two wordings that contain none of those letters, so the search above would miss them.
    return Text.contains("Strecke") || Text.contains("Der Versuch");
  };
  for (const auto& [Key, Text] : Texts_Of(Form.get()))
    EXPECT_FALSE(Has_German(Text)) << Key.toStdString() << ": " << Text.toStdString();
  for (const test::ShownMessage& M : Services.Messages) {
    EXPECT_FALSE(Has_German(M.Text)) << M.Text.toStdString();
    EXPECT_FALSE(Has_German(M.Detail)) << M.Detail.toStdString();
  }
#ifndef _WIN32
  // Nor the Windows words on Linux.
  for (const auto& [Key, Text] : Texts_Of(Form.get())) {
    EXPECT_FALSE(Text.contains("Windows-Explorer") || Text.contains("Microsoft Excel")) << Key.toStdString();
  }
  for (const test::ShownMessage& M : Services.Messages) {
    EXPECT_FALSE(M.Text.contains("Windows-Explorer") || M.Text.contains("Microsoft Excel")) << M.Text.toStdString();
  }
#endif
}

// The change is made through the settings dialog with a converted course in place. Captions and
// counts must turn German at once while file names and figures stay.
TEST_F(TranslationTest, AnotherLanguageInTheSettingsShowsAtOnce) {
  // This installs German merely to learn whether it exists; Open sets English again before the
  // window is made.
  if (!Install_Translation(QStringLiteral("de"))) GTEST_SKIP() << "built without Qt's linguist tools";
  Open("en");
  Services.DialogAnswers << Ride();
  Form->Load_Course();
  Form->Convert_Course();
  ASSERT_TRUE(Services.Messages.empty());
  // Noted before the change, to show that the name of the converted file is not lost when the
  // texts are made again.
  const QString Converted = Text("Label5");
  ASSERT_EQ(Converted, "ride(conv).crs");
  // The last word of the label is the count. With the German words put before it below, the test
  // shows that the figure stays although the sentence changes, without fixing the number itself.
  const QString Count = Text("Label6").section(' ', -1);

  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.Language()->setCurrentIndex(Dialog.Language()->findData("de"));
    return true;
  };
  Form->Show_Settings();
  // No new window and no restart: accepting the dialog has already installed the language.
  EXPECT_EQ(Installed_Language(), "de");
  EXPECT_EQ(Form->findChild<QGroupBox*>("Frame1")->title(), "Strecke laden");
  EXPECT_EQ(Form->findChild<QAbstractButton*>("Command6")->text(), "Strecke konvertieren ...");
  EXPECT_EQ(Text("Label1"), "ride.tcx");  // the state stays
  EXPECT_EQ(Text("Label5"), Converted);
  EXPECT_EQ(Text("Label3"), "Anzahl Trackpunkte: 40");
  EXPECT_EQ(Text("Label6"), "Anzahl Trackpunkte: " + Count);
  EXPECT_TRUE(Text("SummaryFigures").startsWith("Distanz: ")) << Text("SummaryFigures").toStdString();
  EXPECT_EQ(Form->Point_List()->headerItem()->text(0), "Streckenpunkt");
  // The captions still fit: the layout was made again for the German texts.
  for (WrappingButton* Button : Form->findChildren<WrappingButton*>())
    EXPECT_TRUE(Button->Caption_Fits(Button->size())) << Button->objectName().toStdString();
  // Plain labels do not wrap as the buttons may, so the text's width in the label's own font is
  // held against the label's width. A longer German text would otherwise be cut off.
  for (const char* Name : {"Label2", "Label7", "Label8", "Label4"}) {
    QLabel* Label = Form->findChild<QLabel*>(Name);
    EXPECT_LE(Label->fontMetrics().horizontalAdvance(Label->text()), Label->width()) << Name;
  }

  // And back: the system's language, here English.
  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    // The entry "en" is picked by its code, so the result does not depend on the languages of the
    // system running the test.
    Dialog.Language()->setCurrentIndex(Dialog.Language()->findData("en"));
    return true;
  };
  Form->Show_Settings();
  EXPECT_EQ(Form->findChild<QGroupBox*>("Frame1")->title(), "Load course");
  // The ride is still loaded: its count of 40 is put into the English sentence again.
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 40");
}

// The notes on planners' and devices' files, and the changed duration line, read in German,
// their figures with decimal commas.
TEST_F(TranslationTest, TheNotesOnPlannersFilesAreGerman) {
  // This installs German for the rest of the test. No window is opened, as Note_Text works on the
  // text alone; TearDown brings English back.
  if (!Install_Translation(QStringLiteral("de"))) GTEST_SKIP() << "built without Qt's linguist tools";
  // Pairs of an English note and the German expected for it. Figures, names and tile names are
  // carried over into the German sentence. A decimal point turns into a comma, 2730.0 to 2730,0,
  // while a time such as 2024-06-01T07:12:44Z stays as it is. One and several are told apart, "1
  // Trackpunkt" but "21 Trackpunkte", and optional parts such as "was unreadable" are translated
  // too.
  const std::pair<const char*, const char*> Cases[] = {
      {"Recorded activity made into the course \"2024-05-01 Ride\" of one lap (the activity had 2)",
       "Aufgezeichnete Aktivit\u00e4t zur Strecke \u201e2024-05-01 Ride\u201c mit einer Runde gemacht (die "
       "Aktivit\u00e4t "
       "hatte 2)"},
      {"Lap totals set to the converted track: time 0:09:06 (was unreadable), distance 2730.0 m (was 100.0 m)",
       "Rundensummen nach dem umgewandelten Track gesetzt: Zeit 0:09:06 (war unlesbar), Distanz 2730,0 m (war 100,0 "
       "m)"},
      {"Lap totals set to the converted track: time 0:09:06 (was 0:09:07)",
       "Rundensummen nach dem umgewandelten Track gesetzt: Zeit 0:09:06 (war 0:09:07)"},
      {"1 GPS spike left out at line 277: a position 53.5 km off both neighbours while they lie close together",
       "1 GPS-Ausrei\u00dfer ausgelassen in Zeile 277: eine Position 53,5 km abseits beider Nachbarn, die nahe "
       "beieinander "
       "liegen"},
      {"Times made from 2024-06-01T07:12:44Z at 11.6 km/h: all the track's points have the same time",
       "Zeiten ab 2024-06-01T07:12:44Z mit 11,6 km/h gemacht: alle Punkte des Tracks haben dieselbe Zeit"},
      {"Heights from terrain tiles for 220 track points",
       "H\u00f6hen aus Gel\u00e4ndekacheln f\u00fcr 220 Trackpunkte"},
      {"No terrain tile for 21 track points, left unchanged (the folder lacks N46E009, N47E009)",
       "Keine Gel\u00e4ndekachel f\u00fcr 21 Trackpunkte, unver\u00e4ndert gelassen (nicht im Ordner: N46E009, "
       "N47E009)"},
      {"No data in the terrain tiles for 1 track point, left unchanged",
       "Keine Daten in den Gel\u00e4ndekacheln f\u00fcr 1 Trackpunkt, unver\u00e4ndert gelassen"},
      {"duration 0:39 \u2192 0:14: times re-set at 11.6 km/h where a step took longer than 8.64 s or went backwards",
       "Dauer 0:39 \u2192 0:14: Zeiten mit 11,6 km/h neu gesetzt, wo ein Schritt l\u00e4nger als 8,64 s dauerte oder "
       "r\u00fcckw\u00e4rts lief"},
      {"12 turn cues made from the track's shape", "12 Abbiegehinweise aus der Form des Tracks gemacht"},
      {"Turn cues not made: the course has turn cues of its own",
       "Keine Abbiegehinweise gemacht: die Strecke hat eigene"},
  };
  // The notes contain characters outside ASCII, such as the arrow, so they are read as UTF-8.
  // Comparing as standard strings also makes a failure print readable text.
  for (const auto& [English, German] : Cases)
    EXPECT_EQ(Note_Text(QString::fromUtf8(English)).toStdString(), German) << English;
}

}  // namespace
}  // namespace korvelin
