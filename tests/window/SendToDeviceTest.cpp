// The window's "Send to device" on fake units (folders with a GarminDevice.xml, found under
// the folder KORVELIN_DEVICE_ROOTS names): no unit, one of each kind, several to choose
// from, a course of the same name already there (replace, keep both, cancel), and a unit
// that cannot take the course. The questions are answered by a recorder, the messages
// recorded by the fake desktop services.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeWindowServices.h"
#include "format/FileKind.h"
#include "format/garmin/MountedUnits.h"
#include "support/FakeUnits.h"
#include "support/TestSupport.h"
#include "window/DeviceDialogs.h"
#include "window/FormMain.h"
#include "window/SendToDevice.h"
#include "window/Translation.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Device_Xml;
using test::Edge705_UnitXml;
using test::Files_Below;
using test::Make_Unit;
using test::Newer_UnitXml;
using test::Read_Bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

const QString Data = QStringLiteral(KORVELIN_WINDOW_DATA);

// Answers the questions as the test says and records them.
class FakeDeviceQuestions final : public DeviceQuestions {
 public:
  // An index into the list handed to Choose_Unit, so 0 picks the first unit; -1 stands for a
  // cancelled choice.
  int UnitAnswer = 0;
  ExistingCourse ExistingAnswer = ExistingCourse::Cancel;
  std::vector<QStringList> UnitQuestions;
  std::vector<QStringList> ExistingQuestions;  // name, existing name, unit
  // It runs inside the question, before the answer is returned, so a test can look at the window
  // in the state it has while the rider is deciding.
  std::function<void()> WhileAsked;            // called with each question, when set

  int Choose_Unit(const QStringList& Units) override {
    UnitQuestions.push_back(Units);
    if (WhileAsked) WhileAsked();
    return UnitAnswer;
  }
  ExistingCourse Ask_Existing(const QString& Name, const QString& Existing, const QString& Unit) override {
    ExistingQuestions.push_back({Name, Existing, Unit});
    if (WhileAsked) WhileAsked();
    return ExistingAnswer;
  }
  bool EjectAnswer = false;
  std::vector<QStringList> EjectOffers;  // text, detail
  bool Offer_Eject(const QString& Text, const QString& Detail) override {
    // Recorded apart from the plain messages: when the offer is made, the text "Course sent to the
    // device" turns up here and not in Services.Messages.
    EjectOffers.push_back({Text, Detail});
    if (WhileAsked) WhileAsked();
    return EjectAnswer;
  }
};

// Ejects nothing: says whether it could, as the test says, and records what it was asked.
class FakeEjector final : public UnitEjector {
 public:
  bool Able = false;
  // What Eject returns. An empty text means that the unit was ejected, any other text is the
  // reason it was not.
  QString Failure;
  QStringList Ejected;
  std::vector<std::string> OnDiskAtEject;  // the unit's files when it was ejected
  bool Can_Eject(const QString&) override { return Able; }
  QString Eject(const QString& Root) override {
    Ejected << Root;
    // The files are listed at the moment of the call, not after Send. That lets a test prove that
    // the course was already written when the unit was ejected, which a listing taken afterwards
    // could not show.
    OnDiskAtEject = Files_Below(fs::path(Root.toStdString()));
    return Failure;
  }
};

// Judges by the content and not by the name, so a file merely named .fit does not pass.
bool Is_Fit(const std::string& Bytes) { return Identify_FileKind(Bytes) == FileKind::Fit; }

class SendToDeviceTest : public ::testing::Test {
 protected:
  // The units go below "media" while the course lies in Root itself, so listing "media" shows what
  // is on units without the course and its converted copy. The variable is set before the window
  // is made, and the fakes are handed over before the first click.
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    Root = fs::path(Folder.path().toStdString());
    fs::create_directories(Root / "media");
    Roots = std::make_unique<test::EnvironmentValue>(DeviceRootsVariable, (Root / "media").string());
    Form = std::make_unique<FormMain>(Services);
    Form->Set_DeviceQuestions(&Questions);
    Form->Set_UnitEjector(&Ejector);
    Form->show();
    // The clicks in Send go to a real widget, so the window has to be on the screen before a test
    // begins.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  void TearDown() override {
    // The ejector is taken away before the window is destroyed, and the variable's holder is
    // dropped last, so it is in place for the window's whole life.
    Form->Set_UnitEjector(nullptr);
    Form.reset();
    Roots.reset();
  }

  QPushButton* Button() {
    auto* Found = Form->findChild<QPushButton*>(QStringLiteral("CommandSendToDevice"));
    EXPECT_NE(Found, nullptr);
    return Found;
  }
  // Loads a copy of the small course as "three-points.crs" in the test's folder.
  void Load_Course() {
    const QString Path = Folder.filePath(QStringLiteral("three-points.crs"));
    // QFile::copy does not overwrite and returns false when the target exists, so a second call in
    // one test would fail without this check.
    if (!QFileInfo::exists(Path)) {
      ASSERT_TRUE(QFile::copy(Data + "/three-points.crs", Path));
    }
    // The path is queued as the answer to the file dialog that Load_Course opens, so the course
    // comes in the way a user would load it.
    Services.DialogAnswers << Path;
    Form->Load_Course();
    ASSERT_TRUE(Form->Course().Loaded());
  }
  void Send() {
    // Messages left from loading or from an earlier send are dropped here, so that Message() can
    // insist on exactly one.
    Services.Messages.clear();
    QTest::mouseClick(Button(), Qt::LeftButton);
  }
  // The one message shown since Send.
  test::ShownMessage Message() {
    EXPECT_EQ(Services.Messages.size(), 1u);
    // With no message the check above has already failed the test; the empty message is returned
    // because back() on an empty vector is undefined.
    return Services.Messages.empty() ? test::ShownMessage{} : Services.Messages.back();
  }
  fs::path Unit(const std::string& Volume, const std::string& Xml, const std::string& GarminFolder = "GARMIN") {
    return Make_Unit(Root / "media", Volume, Xml, GarminFolder);
  }

  QTemporaryDir Folder;
  fs::path Root;
  std::unique_ptr<test::EnvironmentValue> Roots;
  test::FakeWindowServices Services;
  FakeDeviceQuestions Questions;
  FakeEjector Ejector;
  std::unique_ptr<FormMain> Form;
};

TEST_F(SendToDeviceTest, TheButtonWaitsForACourse) {
  EXPECT_EQ(Button()->text(), "Send to device");
  EXPECT_FALSE(Button()->isEnabled());
  // A unit that could take the course is connected, so the missing course is the one reason for
  // the refusal that follows.
  Unit("EDGE", Newer_UnitXml());
  Services.Messages.clear();
  // Called directly, because a click on the disabled button would not reach the command. The
  // command has to refuse by itself and leave the unit with nothing but its description.
  Form->Send_ToDevice();
  EXPECT_EQ(Message().Text, "No course loaded !!!");
  EXPECT_THAT(Files_Below(Root / "media"), ElementsAre("EDGE/GARMIN/GarminDevice.xml"));
  Load_Course();
  EXPECT_TRUE(Button()->isEnabled());
  // A file that is no course takes the course away again.
  const QString Page = Folder.filePath(QStringLiteral("page.crs"));
  QFile File(Page);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("<html></html>");
  File.close();
  Services.DialogAnswers << Page;
  // The failed load replaces the good course by none, and the button has to follow in that
  // direction too, not just when a course arrives.
  Form->Load_Course();
  EXPECT_FALSE(Button()->isEnabled());
}

TEST_F(SendToDeviceTest, WithoutAUnitItSaysHowToConnectOne) {
  // A mounted folder without a Garmin folder. The description written next lies at its top level,
  // so a search that took any GarminDevice.xml for a unit would wrongly find one here.
  fs::create_directories(Root / "media" / "STICK" / "Music");
  test::Write_Bytes(Root / "media" / "STICK" / "GarminDevice.xml", Newer_UnitXml());  // not in a Garmin folder
  Load_Course();
  Send();
  const test::ShownMessage Shown = Message();
  EXPECT_EQ(Shown.Text, "No Garmin unit found!");
  EXPECT_THAT(Shown.Detail.toStdString(), HasSubstr("Connect the unit by USB in mass storage mode"));
  EXPECT_THAT(Files_Below(Root / "media"), ElementsAre("STICK/GarminDevice.xml"));
  EXPECT_TRUE(Questions.UnitQuestions.empty());
}

TEST_F(SendToDeviceTest, WritesWhereAndInTheFormatTheUnitSays) {
  struct Case {
    const char* What;
    std::string Xml;
    const char* GarminFolder;
    const char* Written;
    bool Fit;
  };
  // The folder comes from the unit's own description, but the part that exists on the disk keeps
  // its spelling there. In the last case the description says "Garmin\NewFiles" and the disk has
  // "garmin", so the course goes to "garmin/NewFiles", with the backslash read as a separator.
  const std::vector<Case> cases = {
      {"newer unit", Newer_UnitXml(), "GARMIN", "GARMIN/NEWFILES/three-points(conv).fit", true},
      {"Edge 705", Edge705_UnitXml(), "Garmin", "Garmin/Courses/three-points(conv).tcx", false},
      {"lower case, prefixed namespace",
       Device_Xml("Edge 1030", {{"FIT_TYPE_6", "Garmin\\NewFiles", "FIT", "InputToUnit"}}, "g"), "garmin",
       "garmin/NewFiles/three-points(conv).fit", true},
  };
  Load_Course();
  // What "Convert course ..." writes next to the course, for the Training Center unit.
  Form->Convert_Course();
  // The yardstick for the unit that takes TCX: the file sent to it must equal, byte for byte, what
  // the convert command writes as .crs.
  const std::string converted = Read_Bytes(Root / "three-points(conv).crs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from a fresh unit. There is thus one unit at a time, so no choice is asked,
    // and no course from the case before, so no question about an existing name.
    fs::remove_all(Root / "media" / "UNIT");
    const fs::path unit = Unit("UNIT", c.Xml, c.GarminFolder);
    Send();
    const test::ShownMessage Shown = Message();
    EXPECT_EQ(Shown.Text, "Course sent to the device");
    const fs::path written = unit / c.Written;
    EXPECT_THAT(Shown.Detail.toStdString(),
                HasSubstr(QDir::toNativeSeparators(QString::fromStdString(written.string())).toStdString()));
    // The hint about taking the course in on disconnecting belongs to the FIT cases; for the TCX
    // case it must be absent, hence the comparison with c.Fit and not a plain search.
    EXPECT_EQ(Shown.Detail.contains("takes the course in when it is disconnected"), c.Fit);
    // The window's status says where the course went, no longer "File not converted !!!".
    const QLabel* Status = Form->findChild<QLabel*>("Label5");
    // The label has room for the file name and its folder separately, as in
    // "three-points(conv).fit sent to <folder>", while the tooltip holds the full path in one
    // piece.
    EXPECT_EQ(Status->text(),
              QStringLiteral("%1 sent to %2")
                  .arg(QString::fromStdString(written.filename().string()),
                       QDir::toNativeSeparators(QString::fromStdString(written.parent_path().string()))));
    EXPECT_EQ(Status->toolTip(), QDir::toNativeSeparators(QString::fromStdString(written.string())));
    // Naming the complete content shows that no temporary or second copy stays behind on the unit.
    EXPECT_THAT(Files_Below(unit), UnorderedElementsAre(std::string(c.GarminFolder) + "/GarminDevice.xml", c.Written));
    if (c.Fit) {
      EXPECT_TRUE(Is_Fit(Read_Bytes(written)));
    } else {
      EXPECT_EQ(Read_Bytes(written), converted);
    }
  }
  EXPECT_TRUE(Questions.UnitQuestions.empty());
  EXPECT_TRUE(Questions.ExistingQuestions.empty());
  EXPECT_TRUE(Form->isEnabled());
  EXPECT_TRUE(Button()->isEnabled());
}

TEST_F(SendToDeviceTest, WithSeveralUnitsTheRiderPicksOne) {
  const fs::path edge = Unit("A-EDGE", Newer_UnitXml());
  const fs::path old = Unit("B-OLD", Edge705_UnitXml(), "Garmin");
  Load_Course();

  Questions.UnitAnswer = -1;  // cancelled: nothing written, nothing said
  Send();
  EXPECT_TRUE(Services.Messages.empty());
  ASSERT_EQ(Questions.UnitQuestions.size(), 1u);
  // Each entry joins the unit's model name and its folder, which tells two units of the same model
  // apart. The order matters, since the answer is an index into this list.
  EXPECT_THAT(
      Questions.UnitQuestions[0],
      ElementsAre(QStringLiteral("Edge 530 at ") + QDir::toNativeSeparators(QString::fromStdString(edge.string())),
                  QStringLiteral("EDGE705 at ") + QDir::toNativeSeparators(QString::fromStdString(old.string()))));
  // Two files are the two GarminDevice.xml, so the cancelled send wrote nothing to either unit.
  EXPECT_EQ(Files_Below(Root / "media").size(), 2u);

  // While the rider is asked, the other commands wait.
  std::vector<bool> Blocked;
  // Runs while Send is still waiting for the answer. One entry is added per question, so comparing
  // with {true} below checks both that the rider was asked once and that the window was busy with
  // its buttons off.
  Questions.WhileAsked = [&] {
    Blocked.push_back(Form->Is_Busy() && !Button()->isEnabled() &&
                      !Form->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
  };
  // Index 1 is B-OLD, the Edge 705, so a TCX file in its Courses folder is expected. The other
  // unit must not even get an empty NEWFILES folder.
  Questions.UnitAnswer = 1;
  Send();
  EXPECT_EQ(Blocked, std::vector<bool>{true});
  EXPECT_FALSE(Form->Is_Busy());
  EXPECT_TRUE(Button()->isEnabled());
  EXPECT_EQ(Message().Text, "Course sent to the device");
  EXPECT_TRUE(fs::exists(old / "Garmin" / "Courses" / "three-points(conv).tcx"));
  EXPECT_FALSE(fs::exists(edge / "GARMIN" / "NEWFILES"));
}

// In German a unit is "EDGE705 unter <folder>" ("an" would be wrong), and the status after
// the send says where the course went in German.
TEST_F(SendToDeviceTest, InGermanTheUnitsAndTheStatusReadRight) {
  if (!Install_Translation(QStringLiteral("de"))) GTEST_SKIP() << "built without Qt's linguist tools";
  // The language is set for the whole process, so later tests would see German texts. The
  // destructor puts English back on every way out from here, also when an ASSERT returns early.
  struct English {
    ~English() { Install_Translation(QStringLiteral("en")); }
  } Afterwards;
  const fs::path edge = Unit("A-EDGE", Newer_UnitXml());
  const fs::path old = Unit("B-OLD", Edge705_UnitXml(), "Garmin");
  Load_Course();
  Questions.UnitAnswer = 1;
  Send();
  ASSERT_EQ(Questions.UnitQuestions.size(), 1u);
  EXPECT_THAT(
      Questions.UnitQuestions[0],
      ElementsAre(QStringLiteral("Edge 530 unter ") + QDir::toNativeSeparators(QString::fromStdString(edge.string())),
                  QStringLiteral("EDGE705 unter ") + QDir::toNativeSeparators(QString::fromStdString(old.string()))));
  const fs::path written = old / "Garmin/Courses/three-points(conv).tcx";
  EXPECT_TRUE(Message().Detail.startsWith(QStringLiteral("Geschrieben auf EDGE705 unter ")));
  // The label was last written by the send, after the language changed, so it shows the German
  // wording with the same name and folder as the English one.
  EXPECT_EQ(Form->findChild<QLabel*>("Label5")->text(),
            QStringLiteral("three-points(conv).tcx gesendet nach ") +
                QDir::toNativeSeparators(QString::fromStdString(written.parent_path().string())));
}

TEST_F(SendToDeviceTest, ANameAlreadyThereIsReplacedKeptBesideOrLeftAsTheRiderSays) {
  const fs::path unit = Unit("EDGE", Newer_UnitXml());
  const fs::path newFiles = unit / "GARMIN" / "NEWFILES";
  fs::create_directories(newFiles);
  Load_Course();
  // Leaves one file whose name differs from the new course's just in upper and lower case. On a
  // case-insensitive file system such as FAT both names mean the same file, so it has to count as
  // already there even where the test's own disk tells them apart.
  const auto reset = [&] {
    fs::remove_all(newFiles);
    fs::create_directories(newFiles);
    test::Write_Bytes(newFiles / "THREE-POINTS(CONV).FIT", "the rider's own");
    Questions.ExistingQuestions.clear();
  };

  reset();
  Questions.ExistingAnswer = ExistingCourse::Cancel;
  Send();
  // Cancel is the rider's own choice, so no message follows, neither of success nor of failure.
  EXPECT_TRUE(Services.Messages.empty());
  ASSERT_EQ(Questions.ExistingQuestions.size(), 1u);
  EXPECT_THAT(
      Questions.ExistingQuestions[0],
      ElementsAre("three-points(conv).fit", "THREE-POINTS(CONV).FIT",
                  QStringLiteral("Edge 530 at ") + QDir::toNativeSeparators(QString::fromStdString(unit.string()))));
  EXPECT_THAT(Files_Below(newFiles), ElementsAre("THREE-POINTS(CONV).FIT"));
  EXPECT_EQ(Read_Bytes(newFiles / "THREE-POINTS(CONV).FIT"), "the rider's own");

  reset();
  Questions.ExistingAnswer = ExistingCourse::KeepBoth;
  Send();
  EXPECT_EQ(Message().Text, "Course sent to the device");
  // The number goes before the extension, giving "three-points(conv) 2.fit", so the new file keeps
  // its .fit ending and the rider's file its name and content.
  EXPECT_THAT(Files_Below(newFiles), ElementsAre("THREE-POINTS(CONV).FIT", "three-points(conv) 2.fit"));
  EXPECT_EQ(Read_Bytes(newFiles / "THREE-POINTS(CONV).FIT"), "the rider's own");
  EXPECT_TRUE(Is_Fit(Read_Bytes(newFiles / "three-points(conv) 2.fit")));

  reset();
  Questions.ExistingAnswer = ExistingCourse::Replace;
  Send();
  EXPECT_EQ(Message().Text, "Course sent to the device");
  // Replacing keeps the spelling that was on the unit and changes the content. A second file in
  // the new spelling would show up in this list.
  EXPECT_THAT(Files_Below(newFiles), ElementsAre("THREE-POINTS(CONV).FIT"));
  EXPECT_TRUE(Is_Fit(Read_Bytes(newFiles / "THREE-POINTS(CONV).FIT")));
}

TEST_F(SendToDeviceTest, AUnitThatCannotTakeTheCourseSaysWhyAndKeepsNothing) {
  struct Case {
    const char* What;
    std::string Xml;
    const char* Blocker;  // a file made on the unit where the course folder would be, or null
    const char* Reason;
  };
  // In the first case "GARMIN/../.." goes into GARMIN, back to the unit's top and then one level
  // above it, here into "media". The second unit lists a single folder, and that one is for files
  // coming out of it, so there is nowhere to put a course.
  const std::vector<Case> cases = {
      {"a folder that climbs out", Device_Xml("Edge", {{"FIT_TYPE_6", "GARMIN/../..", "FIT", "InputToUnit"}}), nullptr,
       "climbs out of the unit's folders"},
      {"a unit that takes no courses",
       Device_Xml("Watch", {{"FIT_TYPE_4", "GARMIN/ACTIVITY", "FIT", "OutputFromUnit"}}), nullptr, "takes no courses"},
      {"a file where the folder should be", Newer_UnitXml(), "GARMIN/NEWFILES", "cannot make the course folder"},
  };
  Load_Course();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(Root / "media" / "UNIT");
    const fs::path unit = Unit("UNIT", c.Xml);
    // A plain file takes the name NEWFILES, so a folder of that name cannot be made.
    if (c.Blocker != nullptr) test::Write_Bytes(unit / c.Blocker, "in the way");
    // Listed from the test's whole folder and not just from the unit, so that a course written
    // above the unit would be noticed as well.
    const std::vector<std::string> before = Files_Below(Root);
    Send();
    const test::ShownMessage Shown = Message();
    EXPECT_EQ(Shown.Text, "Sending to the device failed!");
    EXPECT_THAT(Shown.Detail.toStdString(), HasSubstr(c.Reason));
    EXPECT_EQ(Files_Below(Root), before);
    // The failed send leaves the status as it was after loading, as if nothing had been converted.
    EXPECT_EQ(Form->findChild<QLabel*>("Label5")->text(), "File not converted !!!");
  }
}

// Once the course is on the unit's disk the rider is told it may be ejected; where the desktop
// can eject it, that is offered, and done only when chosen.
TEST_F(SendToDeviceTest, SaysTheUnitMayBeEjectedAndEjectsItWhenAsked) {
  const fs::path unit = Unit("EDGE", Newer_UnitXml());
  // Hides the fixture's Root in this test: here it is the unit's own folder, the one Eject is
  // expected to be called with.
  const QString Root = QString::fromStdString(unit.string());
  const std::vector<std::string> sent = {"GARMIN/GarminDevice.xml", "GARMIN/NEWFILES/three-points(conv).fit"};
  Load_Course();
  // The desktop cannot eject it: the message says it may be unplugged.
  Send();
  EXPECT_EQ(Message().Text, "Course sent to the device");
  EXPECT_THAT(Message().Detail.toStdString(), HasSubstr("the unit may now be ejected"));
  EXPECT_TRUE(Questions.EjectOffers.empty());

  // From here the sent text comes through Offer_Eject, which takes the place of the message box.
  // That is why Messages is empty when the rider declines.
  Ejector.Able = true;
  const struct {
    const char* What;
    bool Chosen;
    const char* Failure;
    std::vector<std::string> Messages;  // text of each message shown afterwards
  } cases[] = {
      {"not chosen", false, "", {}},
      {"ejected", true, "", {"Unit ejected"}},
      {"failed", true, "gio mount -e /media/EDGE:\nnot mounted", {"Ejecting the unit failed!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Without this the second send would find its own file from the first and ask about it, and
    // the recorder's default answer, Cancel, would end the send before any offer.
    fs::remove_all(unit / "GARMIN" / "NEWFILES");
    Questions.EjectOffers.clear();
    Questions.EjectAnswer = c.Chosen;
    Ejector.Ejected.clear();
    Ejector.Failure = QString::fromUtf8(c.Failure);
    Send();
    ASSERT_EQ(Questions.EjectOffers.size(), 1u);
    EXPECT_EQ(Questions.EjectOffers[0][0], "Course sent to the device");
    EXPECT_THAT(Questions.EjectOffers[0][1].toStdString(), HasSubstr("the unit may now be ejected"));
    std::vector<std::string> texts;
    for (const test::ShownMessage& Shown : Services.Messages) texts.push_back(Shown.Text.toStdString());
    // Compares the complete list of messages: none when declined, one about the result when
    // chosen. The sent text must not appear a second time here.
    EXPECT_EQ(texts, c.Messages);
    EXPECT_EQ(Ejector.Ejected, c.Chosen ? QStringList{Root} : QStringList{});
    if (c.Chosen) {
      EXPECT_EQ(Ejector.OnDiskAtEject, sent);
    }
    if (*c.Failure != '\0') {
      EXPECT_EQ(Services.Messages.back().Detail, QString::fromUtf8(c.Failure));
    }
    // Holds in the failed case too: an eject that does not work leaves the course on the unit.
    EXPECT_EQ(Files_Below(unit), sent);
  }
}

// Once the modal dialog is up, Answer is given what it is (the active modal widget).
void When_Shown(std::function<void(QWidget*)> Answer) {
  // Has to be set up before the call that opens the dialog, since that call returns only once the
  // dialog is closed. The zero timer then fires in the dialog's own event loop.
  QTimer::singleShot(0, [Answer] {
    QWidget* Modal = QApplication::activeModalWidget();
    EXPECT_NE(Modal, nullptr);
    if (Modal != nullptr) Answer(Modal);
  });
}

// The box that says the course was sent and offers to eject the unit.
TEST(DeviceDialogs, TheSentMessageEjectsOnlyWhenEjectIsClicked) {
  QtDeviceQuestions Questions;
  for (const char* Button : {"Eject", "OK"}) {
    SCOPED_TRACE(Button);
    When_Shown([Button](QWidget* Modal) {
      auto* Box = qobject_cast<QMessageBox*>(Modal);
      ASSERT_NE(Box, nullptr);
      EXPECT_EQ(Box->text(), "Course sent to the device");
      EXPECT_EQ(Box->informativeText(), "Written to the unit.");
      // The button texts may carry an & that marks the shortcut key, so it is removed before
      // comparing. OK as the default means that Enter does not eject the unit.
      EXPECT_EQ(Box->defaultButton()->text().remove(QLatin1Char('&')), "OK");
      for (QAbstractButton* Shown : Box->buttons())
        if (Shown->text().remove(QLatin1Char('&')) == QLatin1String(Button)) Shown->click();
    });
    EXPECT_EQ(
        Questions.Offer_Eject(QStringLiteral("Course sent to the device"), QStringLiteral("Written to the unit.")),
        std::string(Button) == "Eject");
  }
}

// The dialogs themselves, answered as a rider would once they are shown.
TEST(DeviceDialogs, TheUnitListAndTheQuestionGiveWhatWasChosen) {
  QtDeviceQuestions Questions;
  const QStringList Units = {QStringLiteral("Edge 530 at /media/a"), QStringLiteral("EDGE705 at /media/b")};
  When_Shown([](QWidget* Dialog) {
    EXPECT_EQ(Dialog->objectName(), "dlgChooseUnit");
    auto* List = Dialog->findChild<QListWidget*>(QStringLiteral("DeviceList"));
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->count(), 2);
    // The first unit is selected from the start, so OK without touching the list gives index 0.
    // The test moves to row 1 to tell a real choice from that default.
    EXPECT_EQ(List->currentRow(), 0);
    List->setCurrentRow(1);
    Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(Questions.Choose_Unit(Units), 1);
  When_Shown(
      [](QWidget* Dialog) { Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); });
  // Cancel has to give -1 although a row is selected; returning the current row would send the
  // course to the first unit.
  EXPECT_EQ(Questions.Choose_Unit(Units), -1);

  const std::pair<const char*, ExistingCourse> Answers[] = {{"Replace", ExistingCourse::Replace},
                                                            {"Keep both", ExistingCourse::KeepBoth},
                                                            {"Cancel", ExistingCourse::Cancel}};
  for (const auto& Each : Answers) {
    const char* Button = Each.first;
    const ExistingCourse Answer = Each.second;
    SCOPED_TRACE(Button);
    When_Shown([Button](QWidget* Modal) {
      auto* Box = qobject_cast<QMessageBox*>(Modal);
      ASSERT_NE(Box, nullptr);
      // The question names the file as it is spelled on the unit, and the text below it names the
      // course about to be written, so the rider sees both when they differ in case.
      EXPECT_EQ(Box->text(), "A course named \"RIDE(CONV).FIT\" is already on Edge 530 at /media/a.");
      EXPECT_THAT(Box->informativeText().toStdString(), HasSubstr("\"Ride(conv).fit\""));
      for (QAbstractButton* Shown : Box->buttons())
        if (Shown->text().remove(QLatin1Char('&')) == QLatin1String(Button)) Shown->click();
    });
    EXPECT_EQ(Questions.Ask_Existing(QStringLiteral("Ride(conv).fit"), QStringLiteral("RIDE(CONV).FIT"), Units[0]),
              Answer);
  }
  // Escape is Cancel.
  When_Shown([](QWidget* Modal) { QTest::keyClick(Modal, Qt::Key_Escape); });
  EXPECT_EQ(Questions.Ask_Existing(QStringLiteral("a.fit"), QStringLiteral("a.fit"), Units[0]), ExistingCourse::Cancel);
}

}  // namespace
}  // namespace korvelin
