// The window's map, profile and course point list on the offscreen platform: the map fits the
// loaded course and zooms and pans, the mouse over the profile marks the place on the map and
// the other way round, choosing a course point shows it on both, and the background tiles
// come from a made-up tile server this test runs on 127.0.0.1.
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QStandardPaths>
#ifdef KORVELIN_MAP_TILES
#include <QTcpServer>
#include <QTcpSocket>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

#include "FakeWindowServices.h"
#include "profile/ProfileRender.h"
#include "support/CourseFixtures.h"
#include "window/CourseMapWidget.h"
#include "window/CoursePointList.h"
#include "window/FormMain.h"
#include "window/MapTiles.h"
#include "window/ProfileWidget.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

class CourseMapWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    OldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(Folder.filePath("cache")));
  }
  void TearDown() override {
    Form.reset();
    if (OldCache.isNull())
      qunsetenv("XDG_CACHE_HOME");
    else
      qputenv("XDG_CACHE_HOME", OldCache);
  }
  void Open() {
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  // A ride of 40 points with cues, loaded as the load command does.
  void Load_Ride() {
    test::RideOptions Ride;
    Ride.Cues = {{"Bridge", 700}, {"Hill", 1500}, {"Cafe", 2400}};
    const QString Path = Folder.filePath("ride.tcx");
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray::fromStdString(test::Ride_Course(Ride)));
    File.close();
    Services.DialogAnswers << Path;
    Form->Load_Course();
    ASSERT_TRUE(Services.Messages.empty());
    QCoreApplication::processEvents();
  }

  QTemporaryDir Folder;
  QByteArray OldCache;
  FakeWindowServices Services;
  std::unique_ptr<FormMain> Form;
};

void Move_Mouse(QWidget* Widget, QPointF At) {
  QMouseEvent Move(QEvent::MouseMove, At, Widget->mapToGlobal(At), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Widget, &Move);
}

TEST_F(CourseMapWidgetTest, TheMapFitsTheCourseAndZoomsAndPans) {
  Open();
  CourseMapWidget* Map = Form->Map_View();
  EXPECT_TRUE(Map->Map().Empty());
  Load_Ride();
  ASSERT_GT(Map->Map().Track.size(), 40u);  // with the filled-in points
  EXPECT_GT(std::count_if(Map->Map().Track.begin(), Map->Map().Track.end(),
                          [](const MapTrackPoint& P) { return P.FilledIn; }),
            0);
  ASSERT_EQ(Map->Map().CoursePoints.size(), 3u);

  // Fitted: every track point and course point lies in the widget, and the course fills it
  // in one direction.
  auto Box = [&] {
    QRectF Around;
    for (const MapTrackPoint& P : Map->Map().Track) Around |= QRectF(Map->Pixel_Of(P.Where), QSizeF(0.01, 0.01));
    return Around;
  };
  QRectF Fitted = Box();
  EXPECT_TRUE(QRectF(Map->rect()).contains(Fitted));
  EXPECT_TRUE(Fitted.width() > Map->width() * 0.8 || Fitted.height() > Map->height() * 0.8);
  for (const MapCoursePoint& P : Map->Map().CoursePoints)
    EXPECT_TRUE(QRectF(Map->rect()).contains(Map->Pixel_Of(P.Where)));

  // The wheel zooms in about the mouse: the ground under it stays there.
  const double Before = Map->View().Metres_PerPixel();
  const QPointF At(Map->width() * 0.3, Map->height() * 0.6);
  const MapProjection::Point Under = Map->View().To_Ground({At.x(), At.y()}, Map->width(), Map->height());
  QWheelEvent Wheel(At, Map->mapToGlobal(At), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(Map, &Wheel);
  EXPECT_NEAR(Map->View().Metres_PerPixel(), Before / 1.5625, Before * 1e-9);
  EXPECT_NEAR(Map->Pixel_Of(Under).x(), At.x(), 1e-6);
  EXPECT_NEAR(Map->Pixel_Of(Under).y(), At.y(), 1e-6);

  // A drag moves the map with the mouse.
  const QPointF Start(100, 100);
  const MapProjection::Point Grabbed = Map->View().To_Ground({Start.x(), Start.y()}, Map->width(), Map->height());
  QTest::mousePress(Map, Qt::LeftButton, Qt::NoModifier, Start.toPoint());
  QMouseEvent Drag(QEvent::MouseMove, Start + QPointF(40, 25), Map->mapToGlobal(Start + QPointF(40, 25)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Map, &Drag);
  QTest::mouseRelease(Map, Qt::LeftButton, Qt::NoModifier, (Start + QPointF(40, 25)).toPoint());
  EXPECT_NEAR(Map->Pixel_Of(Grabbed).x(), 140, 1e-6);
  EXPECT_NEAR(Map->Pixel_Of(Grabbed).y(), 125, 1e-6);

  // "Fit" shows the whole course again, and so does a bigger window.
  QTest::mouseClick(Map->findChild<QToolButton*>("FitButton"), Qt::LeftButton);
  EXPECT_NEAR(Map->View().Metres_PerPixel(), Before, Before * 1e-9);
  Form->resize(Form->width() + 200, Form->height() + 100);
  QCoreApplication::processEvents();
  EXPECT_LT(Map->View().Metres_PerPixel(), Before);
  EXPECT_TRUE(QRectF(Map->rect()).contains(Box()));

  // A failed load empties the map and the list.
  QFile Bad(Folder.filePath("bad.crs"));
  ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
  Bad.close();
  Services.DialogAnswers << Bad.fileName();
  Form->Load_Course();
  EXPECT_TRUE(Map->Map().Empty());
  EXPECT_EQ(Form->Point_List()->topLevelItemCount(), 0);
}

TEST_F(CourseMapWidgetTest, TheMouseOverOnePictureMarksThePlaceOnTheOther) {
  Open();
  Load_Ride();
  CourseMapWidget* Map = Form->Map_View();
  ProfileWidget* Profile = Form->Profile_View();
  EXPECT_FALSE(Map->Marker());

  // Over the profile: the map marks that distance.
  const ProfileLayout Layout = Layout_Profile(Profile->rect(), Profile->Profile(), Profile->font());
  const double X = Layout.Pixel_X(1.0);
  Move_Mouse(Profile, QPointF(X, Layout.Plot.center().y()));
  ASSERT_TRUE(Map->Marker());
  EXPECT_NEAR(*Map->Marker(), 1.0, (Layout.Distance_At(X + 1) - Layout.Distance_At(X)) * 1.01);
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(Profile, &Leave);
  EXPECT_FALSE(Map->Marker());

  // Over the map near the track: the profile marks the nearest track point's distance.
  const MapTrackPoint& Point = Map->Map().Track[Map->Map().Track.size() / 2];
  Move_Mouse(Map, Map->Pixel_Of(Point.Where) + QPointF(3, 2));
  ASSERT_TRUE(Profile->Marker());
  EXPECT_DOUBLE_EQ(*Profile->Marker(), Point.DistanceKm);
  // Far from the track: no mark.
  Move_Mouse(Map, QPointF(2, 2));
  EXPECT_FALSE(Profile->Marker());
}

// The list shows each course point's whole name, and beside it what the unit of the chosen
// output shows: Training Center's 10 characters, FIT's 15 bytes.
TEST_F(CourseMapWidgetTest, TheCoursePointListShowsTheWholeNamesAndWhatTheUnitShows) {
  Open();
  test::RideOptions Ride;
  Ride.Cues = {{"Pied de Col de Braus", 700}, {"Col de Braus", 1500}, {"Rest Stop 1 (11,3 km)", 2400}};
  const QString Path = Folder.filePath("braus.tcx");
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(QByteArray::fromStdString(test::Ride_Course(Ride)));
  File.close();
  auto* Formats = Form->findChild<QComboBox*>("ComboFormat");
  ASSERT_NE(Formats, nullptr);
  Formats->setCurrentIndex(0);  // Training Center
  Services.DialogAnswers << Path;
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  QCoreApplication::processEvents();
  CoursePointList* List = Form->Point_List();
  ASSERT_EQ(List->topLevelItemCount(), 3);
  EXPECT_EQ(List->headerItem()->text(4), "On the unit");
  const char* Whole[] = {"Pied de Col de Braus", "Col de Braus", "Rest Stop 1 (11,3 km)"};
  const char* TrainingCenter[] = {"Pied Braus", "Col Braus", "Rest 1"};
  const char* Fit[] = {"Pied Col Braus", "Col de Braus", "Rest Stop 1"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(List->topLevelItem(k)->text(0), Whole[k]);
    EXPECT_EQ(List->topLevelItem(k)->text(4), TrainingCenter[k]);
  }
  // Choosing FIT shows FIT's names at once.
  for (int k = 0; k < Formats->count(); ++k)
    if (Formats->itemText(k).startsWith("FIT")) Formats->setCurrentIndex(k);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(List->topLevelItem(k)->text(4), Fit[k]);
  Formats->setCurrentIndex(0);
  EXPECT_EQ(List->topLevelItem(0)->text(4), TrainingCenter[0]);
}

TEST_F(CourseMapWidgetTest, TheCoursePointListShowsTheCuesAndAChosenOneOnBothPictures) {
  Open();
  Load_Ride();
  CoursePointList* List = Form->Point_List();
  ASSERT_EQ(List->topLevelItemCount(), 3);
  EXPECT_EQ(List->headerItem()->text(2), "km");
  const char* Names[] = {"Bridge", "Hill", "Cafe"};
  const char* Km[] = {"0.70", "1.50", "2.40"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(List->topLevelItem(k)->text(0), Names[k]);
    EXPECT_EQ(List->topLevelItem(k)->text(1), QString::fromUtf8("\u2022 Generic"));
    EXPECT_EQ(List->topLevelItem(k)->text(2), Km[k]);
  }
  // 700 m at 70 m per 14 s: 140 s after the start.
  EXPECT_EQ(List->topLevelItem(0)->text(3), "0:02:20");

  // Choosing a row: the map highlights the point, both pictures mark its distance.
  List->setCurrentItem(List->topLevelItem(1));
  CourseMapWidget* Map = Form->Map_View();
  EXPECT_EQ(Map->Selected_CoursePoint(), 1);
  ASSERT_TRUE(Form->Profile_View()->Marker());
  EXPECT_NEAR(*Form->Profile_View()->Marker(), 1.5, 0.036);
  EXPECT_EQ(Map->Marker(), Form->Profile_View()->Marker());
  // Zoomed in far elsewhere, choosing a point brings it into view.
  for (int k = 0; k < 12; ++k) Map->Zoom_At(1.5, QPointF(5, 5));
  List->setCurrentItem(List->topLevelItem(2));
  EXPECT_TRUE(QRectF(Map->rect()).contains(Map->Pixel_Of(Map->Map().CoursePoints[2].Where)));
  // The mouse leaving a picture brings back the chosen point's mark.
  Move_Mouse(Map, Map->Pixel_Of(Map->Map().Track.front().Where));
  EXPECT_NE(Form->Profile_View()->Marker(), Map->Map().CoursePoints[2].DistanceKm);
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(Map, &Leave);
  EXPECT_EQ(Form->Profile_View()->Marker(), Map->Map().CoursePoints[2].DistanceKm);

  // The names stand inside the map, none over another, and each shows whole on hover, over
  // its symbol and over its name.
  Map->Fit_Course();
  Map->grab();
  ASSERT_EQ(Map->Labels().size(), 3u);
  for (const auto& [Box, Index] : Map->Labels()) {
    EXPECT_TRUE(QRectF(Map->rect()).contains(Box));
    for (const auto& [Other, OtherIndex] : Map->Labels())
      if (OtherIndex != Index) {
        EXPECT_FALSE(Box.intersects(Other));
      }
    const QString Name = QString::fromStdString(Map->Map().CoursePoints[std::size_t(Index)].Name);
    for (const QPoint At :
         {Box.center().toPoint(), Map->Pixel_Of(Map->Map().CoursePoints[std::size_t(Index)].Where).toPoint()}) {
      QHelpEvent Help(QEvent::ToolTip, At, Map->mapToGlobal(At));
      QApplication::sendEvent(Map, &Help);
      EXPECT_EQ(QToolTip::text(), Name);
    }
  }

  // Clicking a course point's symbol on the map selects its row.
  const QPoint Symbol = Map->Pixel_Of(Map->Map().CoursePoints[0].Where).toPoint();
  QTest::mouseClick(Map, Qt::LeftButton, Qt::NoModifier, Symbol);
  ASSERT_EQ(List->selectedItems().size(), 1);
  EXPECT_EQ(List->indexOfTopLevelItem(List->selectedItems().front()), 0);
  EXPECT_EQ(Map->Selected_CoursePoint(), 0);
}

#ifdef KORVELIN_MAP_TILES
// A tile server on 127.0.0.1: answers "/tiles/Z/X/Y.png" with a made-up 256 x 256 PNG and
// anything else with 404; records each request's path and User-Agent.
class TileServer {
 public:
  TileServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* Socket = server_.nextPendingConnection()) {
        QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket] { Answer(Socket); });
        QObject::connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
      }
    });
  }
  QString Template(const char* Path = "tiles") const {
    return QStringLiteral("http://127.0.0.1:%1/%2/{z}/{x}/{y}.png").arg(server_.serverPort()).arg(Path);
  }
  QStringList Paths, Agents;

 private:
  void Answer(QTcpSocket* Socket) {
    QByteArray& Request = pending_[Socket];
    Request += Socket->readAll();
    if (!Request.contains("\r\n\r\n")) return;
    const QList<QByteArray> Lines = Request.split('\n');
    const QByteArray Path = Lines.front().split(' ').value(1);
    Paths << QString::fromLatin1(Path);
    for (const QByteArray& Line : Lines)
      if (Line.toLower().startsWith("user-agent:")) Agents << QString::fromLatin1(Line.mid(11).trimmed());
    pending_.remove(Socket);
    QByteArray Body, Head;
    if (Path.startsWith("/tiles/")) {
      QImage Tile(256, 256, QImage::Format_RGB32);
      Tile.fill(QColor(200, 230, 200));
      QBuffer Bytes(&Body);
      Bytes.open(QIODevice::WriteOnly);
      Tile.save(&Bytes, "PNG");
      Head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    } else {
      Body = "no such tile";
      Head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
    }
    Socket->write(Head + "Content-Length: " + QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body);
    Socket->disconnectFromHost();
  }
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> pending_;
};

TEST_F(CourseMapWidgetTest, TilesComeFromTheServerNamedInTheSettingsAndAreKeptOnDisk) {
  // Off by default: no request at all.
  {
    Open();
    Load_Ride();
    EXPECT_FALSE(Form->Tiles()->Enabled());
    Form->Map_View()->repaint();
    EXPECT_EQ(Form->Tiles()->Requests_Sent(), 0);
    Form.reset();
  }
  TileServer Server;
  Services.Settings["Map/TileUrl"] = Server.Template();
  Open();
  ASSERT_TRUE(Form->Tiles()->Enabled());
  Load_Ride();
  CourseMapWidget* Map = Form->Map_View();
  // Tiles are asked for as the map is drawn, a few at a time, until all it shows are there.
  for (int Round = 0; Round < 200 && Server.Paths.size() < 1; ++Round) {
    Map->repaint();
    QTest::qWait(10);
  }
  ASSERT_FALSE(Server.Paths.isEmpty());
  for (int Round = 0; Round < 100; ++Round) {
    const qsizetype Seen = Server.Paths.size();
    Map->repaint();
    QTest::qWait(30);
    if (Server.Paths.size() == Seen && Round > 5) break;
  }
  const int Zoom = Tile_Zoom(Map->Map().Projection, Map->View().Metres_PerPixel());
  for (const QString& Path : Server.Paths)
    EXPECT_TRUE(Path.startsWith(QStringLiteral("/tiles/%1/").arg(Zoom))) << Path.toStdString();
  // Only what the map shows: a 2.7 km ride at this size covers a handful of tiles.
  EXPECT_LE(Server.Paths.size(), 16);
  EXPECT_EQ(Server.Paths.removeDuplicates(), 0);
  for (const QString& Agent : Server.Agents)
    EXPECT_TRUE(Agent.startsWith("Korvelin/" KORVELIN_VERSION)) << Agent.toStdString();
  EXPECT_EQ(Server.Agents.size(), Server.Paths.size());
  // Each tile is kept under the user's cache folder.
  const QStringList Parts = Server.Paths.front().split('/');  // "", "tiles", z, x, "y.png"
  const QString Kept = Form->Tiles()->Cache_File({Parts[2].toInt(), Parts[3].toInt(), Parts[4].chopped(4).toInt()});
  EXPECT_TRUE(Kept.startsWith(Folder.filePath("cache"))) << Kept.toStdString();
  EXPECT_TRUE(QImage(Kept).size() == QSize(256, 256)) << Kept.toStdString();

  // The next start takes them from disk: no request.
  const qsizetype Asked = Server.Paths.size();
  Form.reset();
  Open();
  Load_Ride();
  for (int Round = 0; Round < 10; ++Round) {
    Form->Map_View()->repaint();
    QTest::qWait(20);
  }
  EXPECT_EQ(Server.Paths.size(), Asked);
  EXPECT_EQ(Form->Tiles()->Requests_Sent(), 0);

  // A server that has no tiles: each is asked for once in a run, nothing is kept.
  Form.reset();
  Services.Settings["Map/TileUrl"] = Server.Template("none");
  Open();
  Load_Ride();
  for (int Round = 0; Round < 60; ++Round) {
    Form->Map_View()->repaint();
    QTest::qWait(20);
  }
  QStringList Missing = Server.Paths.mid(Asked);
  ASSERT_FALSE(Missing.isEmpty());
  EXPECT_EQ(Missing.removeDuplicates(), 0);
  EXPECT_FALSE(QFileInfo::exists(Form->Tiles()->Cache_File({Zoom, 0, 0}).section('/', 0, -4)));
}

#else
TEST_F(CourseMapWidgetTest, WithoutQtNetworkTheMapHasNoTiles) {
  Services.Settings["Map/TileUrl"] = "http://127.0.0.1:9/{z}/{x}/{y}.png";
  Open();
  EXPECT_FALSE(MapTiles::Available());
  EXPECT_FALSE(Form->Tiles()->Enabled());
}
#endif

}  // namespace
}  // namespace korvelin
