// Saves a picture of the X screen (all windows as the display shows them) to a PNG: used to
// look at the real window under Xvfb, and to make the README's screenshot.
// Usage: korvelin-screen-grab OUT.png [DELAY_MS] [--crop]
// With --crop, the picture is cut to the smallest rectangle holding everything that is not
// the screen's background colour (the top left pixel), plus a margin of 8 pixels.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QImage Cropped(const QImage& Screen) {
  const QRgb Background = Screen.pixel(0, 0);
  int Left = Screen.width(), Top = Screen.height(), Right = -1, Bottom = -1;
  for (int y = 0; y < Screen.height(); ++y)
    for (int x = 0; x < Screen.width(); ++x)
      if (Screen.pixel(x, y) != Background) {
        Left = std::min(Left, x);
        Right = std::max(Right, x);
        Top = std::min(Top, y);
        Bottom = std::max(Bottom, y);
      }
  if (Right < 0) return Screen;
  constexpr int Margin = 8;
  const QRect Box = QRect(QPoint(Left, Top), QPoint(Right, Bottom)).adjusted(-Margin, -Margin, Margin, Margin);
  return Screen.copy(Box.intersected(Screen.rect()));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication App(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [DELAY_MS] [--crop]\n", argv[0]);
    return 2;
  }
  const int Delay = argc > 2 ? std::atoi(argv[2]) : 0;
  const bool Crop = argc > 3 && std::strcmp(argv[3], "--crop") == 0;
  const QString Out = QString::fromLocal8Bit(argv[1]);
  int Status = 1;
  QTimer::singleShot(Delay, [&] {
    if (QScreen* Screen = QGuiApplication::primaryScreen()) {
      QImage Picture = Screen->grabWindow(0).toImage();
      if (Crop) Picture = Cropped(Picture);
      Status = Picture.save(Out) ? 0 : 1;
    }
    QGuiApplication::quit();
  });
  App.exec();
  return Status;
}
