// The window and a FIT file cut short: loading it asks whether to convert what can be read
// (a whole file asks nothing); No leaves it refused with where it ends, Yes loads it salvaged
// with the note. The question box itself gives Yes only when Yes is clicked.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeWindowServices.h"
#include "format/fit/FitFixture.h"
#include "support/TestSupport.h"
#include "window/FormMain.h"
#include "window/SalvageQuestion.h"

namespace korvelin {
namespace {

using ::testing::HasSubstr;

// Answers as the test says and records what was asked.
class FakeSalvageQuestion final : public SalvageQuestion {
 public:
  bool Answer = false;
  // The list is not cleared between loads, so its size counts the questions since the fixture was
  // made: 1 after the first load, 2 after the second, and still 2 after the whole file.
  std::vector<QStringList> Asked;  // name, detail
  bool Ask_Salvage(const QString& Name, const QString& Detail) override {
    Asked.push_back({Name, Detail});
    return Answer;
  }
};

class SalvageQuestionTest : public ::testing::Test {
 protected:
  // The form is given plain pointers and references to fixture members, so Services and Question
  // must outlive it. A folder that could not be made ends the setup before any form exists.
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    Form = std::make_unique<FormMain>(Services);
    Form->Set_SalvageQuestion(&Question);
  }
  // The window goes first, while the services and the question it was given are still there. The
  // member order gives the same result, as Form is declared last and so destroyed first.
  void TearDown() override { Form.reset(); }
  QString Write(const char* Name, const std::string& Bytes) {
    const QString Path = Folder.filePath(QString::fromLatin1(Name));
    test::Write_Bytes(Path.toStdString(), Bytes);
    return Path;
  }

  QTemporaryDir Folder;
  test::FakeWindowServices Services;
  FakeSalvageQuestion Question;
  std::unique_ptr<FormMain> Form;
};

TEST_F(SalvageQuestionTest, ACutFileAsksAndLoadsSalvagedOnlyOnYes) {
  const std::string whole = test::Fixture_Fit(test::FixtureOptions());
  // Half the bytes keep the start of the file, with the header that still states the full length.
  // For a whole of 1000 bytes the cut is 500, and the reason reads "cut short at byte 500 ...
  // gives it 1000 bytes".
  const std::string cut = whole.substr(0, whole.size() / 2);
  const std::string reason = "cut short at byte " + std::to_string(cut.size()) +
                             ": the file ends there, but its header gives it " + std::to_string(whole.size()) +
                             " bytes";
  const QString Path = Write("cut.fit", cut);

  Question.Answer = false;
  Form->Load_CourseFile(Path);
  ASSERT_EQ(Question.Asked.size(), 1u);
  EXPECT_EQ(Question.Asked[0][0], "cut.fit");
  EXPECT_EQ(Question.Asked[0][1].toStdString(), reason);
  // After No the same reason that the question showed comes back as the detail of one critical
  // message, and no course is loaded.
  EXPECT_FALSE(Form->Course().Loaded());
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::Critical);
  EXPECT_EQ(Services.Messages[0].Detail.toStdString(), reason);

  Question.Answer = true;
  // The refusal above left one message. Without this the check that a salvaged load shows none
  // would fail on the old one.
  Services.Messages.clear();
  Form->Load_CourseFile(Path);
  ASSERT_EQ(Question.Asked.size(), 2u);
  // The text after << is evaluated just when the check fails, that is when no course is loaded, so
  // Refusal is not read after a good load.
  ASSERT_TRUE(Form->Course().Loaded()) << Form->Course().Refusal->what();
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_GT(Form->Course().TrackPointCount, 0);
  EXPECT_THAT(
      Form->findChild<QLabel*>(QStringLiteral("Label3"))->toolTip().toStdString(),
      HasSubstr("The FIT file ends at byte " + std::to_string(cut.size()) + ", before the end its header gives"));

  // A whole file asks nothing.
  Form->Load_CourseFile(Write("whole.fit", whole));
  EXPECT_EQ(Question.Asked.size(), 2u);
  EXPECT_TRUE(Form->Course().Loaded());
}

// Once the box is up, Answer is given it.
void When_Shown(std::function<void(QMessageBox*)> Answer) {
  // Must be called before Ask_Salvage, which blocks until the box is answered. The timer is queued
  // now and fires in the event loop that the open box runs, when the box is the active modal
  // widget.
  QTimer::singleShot(0, [Answer] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    EXPECT_NE(Box, nullptr);
    if (Box != nullptr) Answer(Box);
  });
}

TEST(SalvageQuestionBox, SaysWhatIsCutAndGivesYesOnlyForYes) {
  QtSalvageQuestion Question;
  const QString Detail =
      QStringLiteral("cut short at byte 5000: the file ends there, but its header gives it 41647 bytes");
  When_Shown([&Detail](QMessageBox* Box) {
    EXPECT_EQ(Box->text(), "\"ride.fit\" is cut short: convert what can be read?");
    EXPECT_THAT(Box->informativeText().toStdString(), HasSubstr(Detail.toStdString()));
    // No is the default button, so pressing Enter without reading does not start a salvage.
    EXPECT_EQ(Box->defaultButton(), Box->button(QMessageBox::No));
    Box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(Question.Ask_Salvage(QStringLiteral("ride.fit"), Detail));
  When_Shown([](QMessageBox* Box) { Box->button(QMessageBox::No)->click(); });
  EXPECT_FALSE(Question.Ask_Salvage(QStringLiteral("ride.fit"), Detail));
  // Escape closes the box without a click on either button, and that has to count as No.
  When_Shown([](QMessageBox* Box) { QTest::keyClick(Box, Qt::Key_Escape); });
  EXPECT_FALSE(Question.Ask_Salvage(QStringLiteral("ride.fit"), Detail));
}

}  // namespace
}  // namespace korvelin
