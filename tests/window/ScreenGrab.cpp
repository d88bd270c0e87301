// Saves a picture of the whole X screen (all windows as the display shows them) to a PNG:
// used to look at the real window under Xvfb. Usage: korvelin-screen-grab OUT.png [DELAY_MS]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication App(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [DELAY_MS]\n", argv[0]);
    return 2;
  }
  const int Delay = argc > 2 ? std::atoi(argv[2]) : 0;
  const QString Out = QString::fromLocal8Bit(argv[1]);
  int Status = 1;
  QTimer::singleShot(Delay, [&] {
    if (QScreen* Screen = QGuiApplication::primaryScreen()) Status = Screen->grabWindow(0).save(Out) ? 0 : 1;
    QGuiApplication::quit();
  });
  App.exec();
  return Status;
}
