// The main window with a long GPX route loaded, in English and in German: its least size fits
// a small laptop's screen (1024 x 560), and there, and at the sizes between, nothing reads
// cut: the frames scroll, the summary wraps, the names elide with the whole name as tooltip.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeWindowServices.h"
#include "WindowChecks.h"
#include "gpx/GpxFixtures.h"
#include "window/FormMain.h"
#include "window/Translation.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

// A long route: 150 km in points 60 m apart, with waypoints of long names beside it.
std::string Long_Route() {
  std::vector<test::GpxMark> Marks;
  for (int k = 0; k < 40; ++k)
    Marks.push_back({"Verpflegungsstelle am Dorfbrunnen von Oberwinterthur " + std::to_string(k), 3500.0 * k + 200, 15,
                     "", "Food"});
  return test::Gpx_Document(
      test::Waypoint_Elements(Marks) +
      test::Route_Element("A long route along the river and back over the hills", test::Spots(2500, 60)));
}

class LeastSizeTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    if (!Install_Translation(QString::fromLatin1(GetParam())))
      GTEST_SKIP() << "built without Qt's linguist tools: the window has no German";
  }
  void TearDown() override {
    Form.reset();
    Install_Translation(QStringLiteral("en"));
  }
  // The window as the program starts it (centred on its screen), with the long route loaded.
  void Start() {
    Form = std::make_unique<FormMain>(Services);
    Form->Centre_OnScreen();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    const QString Path = Folder.filePath("long-route.gpx");
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray::fromStdString(Long_Route()));
    File.close();
    Services.DialogAnswers << Path;
    Form->Load_Course();
    ASSERT_TRUE(Services.Messages.empty()) << Services.Messages[0].Detail.toStdString();
    QCoreApplication::processEvents();
  }
  QString Language() const { return QString::fromLatin1(GetParam()); }
  QRect Screen() const { return Form->screen()->availableGeometry(); }
  // The frames' panel shows whole, or scrolls.
  bool Panel_Whole() const {
    const auto* Scroll = Form->findChild<QAbstractScrollArea*>("CommandScroll");
    const auto* Panel = Form->findChild<QWidget*>("CommandPanel");
    return Scroll->viewport()->width() >= Panel->width() && Scroll->viewport()->height() >= Panel->height();
  }

  QTemporaryDir Folder;
  FakeWindowServices Services;
  std::unique_ptr<FormMain> Form;
};

TEST_P(LeastSizeTest, FitsASmallLaptopWithALongRouteLoaded) {
  Start();
  ASSERT_EQ(Screen().size(), QSize(1024, 600));
  EXPECT_LE(Form->minimumWidth(), 1024);
  EXPECT_LE(Form->minimumHeight(), 560);
  // It opens within the screen, as big as it has room for.
  EXPECT_TRUE(Screen().contains(Form->frameGeometry()))
      << Form->frameGeometry().x() << ", " << Form->frameGeometry().y();
  EXPECT_EQ(Form->frameGeometry().size(), Screen().size());
  // The frames show whole; in English the course point list under them too, in German (whose
  // captions make the frames taller) it is folded away.
  EXPECT_TRUE(Panel_Whole());
  const QWidget* List = Form->findChild<QWidget*>("CoursePointList");
  if (Language() == "en") {
    EXPECT_GE(List->height(), 100);
  } else {
    EXPECT_FALSE(Form->findChild<QWidget*>("LeftArea")->rect().intersects(List->geometry()));
  }
  {
    SCOPED_TRACE("opened");
    test::Expect_NothingCutOff(Form.get());
    test::Expect_NoOverlap(Form.get());
  }
  // At its least size too nothing is cut; the panel scrolls.
  Form->resize(1, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Form->size(), Form->minimumSize());
  {
    SCOPED_TRACE("least size");
    test::Expect_NothingCutOff(Form.get());
    test::Expect_NoOverlap(Form.get());
  }
}

// A size kept from a bigger screen (the German window's least size before it could shrink)
// is fitted to this one.
TEST_P(LeastSizeTest, ASizeKeptOnABiggerScreenIsFittedToThisOne) {
  Services.Settings["Window/Size"] = "1419x736";
  Start();
  EXPECT_EQ(Form->frameGeometry().size(), Screen().size());
  EXPECT_TRUE(Screen().contains(Form->frameGeometry()));
  // Not kept again unless the rider changes it.
  Form->close();
  EXPECT_EQ(Services.Settings["Window/Size"], "1419x736");
  Services.Settings.erase("Window/Size");
  Start();
  Form->close();
  EXPECT_EQ(Services.Settings.count("Window/Size"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, LeastSizeTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace korvelin
