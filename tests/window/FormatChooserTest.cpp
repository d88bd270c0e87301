// The format chooser beside "Convert course ...": what it offers, that the window writes
// the chosen formats, that the choice is kept for the next run, and that a FIT course loads
// in the window as any course does, and a damaged one is refused with where.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "FakeWindowServices.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitFixture.h"
#include "support/QtPrinting.h"
#include "window/CourseFormatChooser.h"
#include "window/FormMain.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

// Drives the real conversion window through a fake set of services and checks the files, labels
// and settings that result. A test queues a path as the dialog's answer, clicks to load it, picks
// an entry in the format chooser and clicks to convert. Everything is read and written in a
// temporary folder, so the shared course data stays untouched. The fake services outlive each
// window a test opens, so a setting stored by one window is there for the next, as between two
// runs of the program.
const QString Data = QStringLiteral(KORVELIN_WINDOW_DATA);

class FormatChooserTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
  // Replaces any window already open. A failed assertion here leaves only this helper, not the
  // calling test.
  void Open() {
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  QComboBox* Chooser() { return Form->findChild<QComboBox*>(QStringLiteral("ComboFormat")); }
  QString Label(const char* Name) { return Form->findChild<QLabel*>(QString::fromLatin1(Name))->text(); }
  void Click(const char* Name) {
    QTest::mouseClick(Form->findChild<QPushButton*>(QString::fromLatin1(Name)), Qt::LeftButton);
  }
  // The answer must be queued before the click, because the click is what makes the window ask for
  // a path.
  void Load(const QString& Path) {
    Services.DialogAnswers << Path;
    Click("Command1");
  }
  // Conversions are written beside their source, so working on a copy keeps them in the temporary
  // folder. QFile::copy does not overwrite: a second copy of the same name fails unless the first
  // is removed.
  QString Copy(const QString& Source) {
    const QString Target = Folder.filePath(QFileInfo(Source).fileName());
    EXPECT_TRUE(QFile::copy(Source, Target));
    return Target;
  }

  QTemporaryDir Folder;
  FakeWindowServices Services;
  // Declared last so that it is destroyed first, while the services it was built with still exist.
  std::unique_ptr<FormMain> Form;
};

TEST_F(FormatChooserTest, OffersTheThreeChoicesInTheConvertFrameAndFitsThem) {
  Open();
  QComboBox* Combo = Chooser();
  // Stops the test when the chooser is not found, since the lines below dereference it.
  ASSERT_NE(Combo, nullptr);
  EXPECT_EQ(Combo->parentWidget()->objectName(), "Frame2");
  ASSERT_EQ(Combo->count(), 3);
  EXPECT_EQ(Combo->itemText(0), "Training Center course");
  EXPECT_EQ(Combo->itemText(1), "FIT course");
  EXPECT_EQ(Combo->itemText(2), "Training Center and FIT course");
  EXPECT_EQ(Combo->currentIndex(), 0);  // nothing kept yet
  EXPECT_TRUE(Combo->isEnabled());
  // Its longest choice is shown whole, and it stays inside its frame.
  EXPECT_LE(Combo->minimumSizeHint().width(), Combo->width());
  EXPECT_TRUE(Combo->parentWidget()->rect().contains(Combo->geometry()));
}

TEST_F(FormatChooserTest, WritesTheChosenFormatsAndKeepsTheChoice) {
  struct Case {
    int Index;
    const char* Kept;
    QStringList Written;
    const char* Shown;
  };
  // Index 0 comes last because a new chooser already stands at 0, and setting the same index again
  // signals no change. After the case with index 2 it is a real change, so "crs" has to be stored.
  const Case Cases[] = {
      {1, "fit", {"three-points(conv).fit"}, "three-points(conv).fit"},
      {2,
       "crs,fit",
       {"three-points(conv).crs", "three-points(conv).fit"},
       "three-points(conv).crs, three-points(conv).fit"},
      {0, "crs", {"three-points(conv).crs"}, "three-points(conv).crs"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Kept);
    Open();
    const QString Course = Copy(Data + "/three-points.crs");
    // Clears what earlier cases wrote. The second case leaves both files, and a leftover .fit
    // would fail the third, which expects the .crs alone.
    for (const char* Name : {"three-points(conv).crs", "three-points(conv).fit"})
      QFile::remove(Folder.filePath(QString::fromLatin1(Name)));
    Load(Course);
    Chooser()->setCurrentIndex(C.Index);
    // Checked before the convert click: choosing alone must store the setting.
    EXPECT_EQ(Services.Settings[QLatin1String(CourseFormatSetting)], QLatin1String(C.Kept));
    Click("Command6");
    EXPECT_TRUE(Services.Messages.empty());
    // Looks for both names in each case, so an unwanted extra file fails just as a missing one
    // does.
    for (const char* Name : {"three-points(conv).crs", "three-points(conv).fit"})
      EXPECT_EQ(QFileInfo(Folder.filePath(QString::fromLatin1(Name))).isFile(),
                C.Written.contains(QString::fromLatin1(Name)))
          << Name;
    EXPECT_EQ(Label("Label5"), QLatin1String(C.Shown));
    // Three source points: seven blocks in Training Center, each place once (five) in FIT.
    EXPECT_EQ(Label("Label6"), C.Index == 1 ? "Number of trackpoints: 5" : "Number of trackpoints: 7");
    // The next run shows the choice kept.
    Form.reset();
    // The old window is gone by now, so the new one can know the choice only from the stored
    // setting.
    Open();
    EXPECT_EQ(Chooser()->currentIndex(), C.Index);
    Form.reset();
    // Lets the next case copy the course to the same name again.
    QFile::remove(Course);
  }
}

TEST_F(FormatChooserTest, AKeptValueItDoesNotKnowShowsTrainingCenter) {
  Services.Settings[QLatin1String(CourseFormatSetting)] = QStringLiteral("gpx");
  Open();
  EXPECT_EQ(Chooser()->currentIndex(), 0);
}

TEST_F(FormatChooserTest, AFitCourseLoadsAndConvertsInTheWindow) {
  Open();
  Load(Copy(Data + "/three-points.crs"));
  Chooser()->setCurrentIndex(1);
  Click("Command6");
  const QString Fit = Folder.filePath(QStringLiteral("three-points(conv).fit"));
  ASSERT_TRUE(QFileInfo(Fit).isFile());
  // Back to Training Center, so the second conversion turns the FIT file into a .crs and its name
  // gains a second "(conv)".
  Chooser()->setCurrentIndex(0);
  Load(Fit);
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Label("Label1"), "three-points(conv).fit");
  // The FIT file holds each place once, so reading it back gives 5 points, not the 7 of the .crs
  // form.
  EXPECT_EQ(Label("Label3"), "Number of trackpoints: 5");
  Click("Command6");
  EXPECT_EQ(Label("Label5"), "three-points(conv)(conv).crs");
  EXPECT_TRUE(QFileInfo(Folder.filePath(QStringLiteral("three-points(conv)(conv).crs"))).isFile());
}

// The course point types of the FIT course at Path, in its order.
std::vector<int> Fit_Types(const QString& Path) {
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Bytes = File.readAll();
  std::vector<int> Types;
  // The span only views the bytes, so the array has to live until the walk is over.
  const fit::FitWalk Walk = fit::Walk_FitFile(std::as_bytes(std::span(Bytes.constData(), std::size_t(Bytes.size()))),
                                              [&](std::size_t, const fit::DataMessage& M) {
                                                if (M.Global != fit::CoursePointMessage) return;
                                                const fit::FieldValue* Type = M.Field(5);
                                                // A message without field 5 yields -1 and one whose
                                                // field has no unsigned value yields 0. Each course
                                                // point thus keeps its slot, and a lost type shows
                                                // up as a wrong number, not a shorter list.
                                                Types.push_back(Type ? int(Type->Unsigned().value_or(0)) : -1);
                                              });
  EXPECT_TRUE(Walk.IsFit);
  return Types;
}

// A FIT course read in keeps its newer course point types when written out; with the
// setting "only the basic course point types" the window writes their nearest of 0-16.
TEST_F(FormatChooserTest, TheFitCourseKeepsItsTypesOrTheBasicOnesByTheSetting) {
  const std::vector<test::FixtureCue> Cues = {{2, 22, "Sharp right"}, {6, 29, "Rest area"}, {9, 1, "Summit"}};
  const QString Source = Folder.filePath(QStringLiteral("kinds.fit"));
  {
    // The inner scope closes the file, so all its bytes are on disk before the window loads it.
    QFile File(Source);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray::fromStdString(test::Fixture_Fit(test::FixtureOptions(), Cues)));
  }
  const QString Written = Folder.filePath(QStringLiteral("kinds(conv).fit"));
  struct Case {
    const char* Setting;
    std::vector<int> Types;
  };
  // With the setting empty, 22, 29 and 1 come back unchanged. With "1", 22 becomes 7 and 29
  // becomes 0, while 1 is already basic and stays. Both passes write the same file, so the second
  // also relies on the first result being overwritten.
  for (const Case& C : {Case{"", {22, 29, 1}}, Case{"1", {7, 0, 1}}}) {
    SCOPED_TRACE(C.Setting);
    Services.Settings["Conversion/BasicFitTypes"] = QString::fromLatin1(C.Setting);
    Open();
    Load(Source);
    ASSERT_TRUE(Services.Messages.empty());
    Chooser()->setCurrentIndex(1);
    Click("Command6");
    EXPECT_EQ(Fit_Types(Written), C.Types);
  }
}

TEST_F(FormatChooserTest, ADamagedFitFileShowsTheReadingErrorWithWhere) {
  Open();
  Load(Copy(Data + "/three-points.crs"));
  Chooser()->setCurrentIndex(1);
  Click("Command6");
  const QString Fit = Folder.filePath(QStringLiteral("three-points(conv).fit"));
  QFile File(Fit);
  ASSERT_TRUE(File.open(QIODevice::ReadWrite));
  QByteArray Bytes = File.readAll();
  // Flipping one bit is sure to change the byte, whatever it held, and leaves the length as it
  // was. A check sum of this kind detects every single-bit error.
  Bytes[40] = static_cast<char>(Bytes[40] ^ 0x01);
  // Reading left the position at the end; without going back, the changed bytes would be appended
  // instead of replacing the old ones.
  File.seek(0);
  File.write(Bytes);
  File.close();
  Load(Fit);
  ASSERT_EQ(Services.Messages.size(), 1u);
  // The headline, without the advice to check with Training Center, then the file's name.
  EXPECT_EQ(Services.Messages[0].Text, QLatin1String(ReadingFailedText) + '\n' + QFileInfo(Fit).fileName());
  // A FIT file ends with a two-byte check sum, and the error names its place, not that of the
  // changed byte: in a file of 500 bytes it would say 498, not 40.
  EXPECT_TRUE(Services.Messages[0].Detail.contains(
      QStringLiteral("damaged at byte %1: the file's check sum does not match its bytes").arg(Bytes.size() - 2)))
      << Services.Messages[0].Detail.toStdString();
  // The course loaded earlier had enabled this button; a failed load must disable it again.
  EXPECT_FALSE(Form->findChild<QPushButton*>(QStringLiteral("Command6"))->isEnabled());
}

}  // namespace
}  // namespace korvelin
