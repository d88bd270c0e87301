// Background tiles for the course map from a map server, off unless the user gives a tile
// URL template in the settings. As map servers ask of their users (OpenStreetMap's tile
// usage policy among them): every request names Korvelin in its User-Agent, tiles are kept
// on disk and taken from there for a week, only the tiles the map shows are asked for, at
// most a few at a time, and a tile that failed is not asked for again in this run. A build
// without Qt Network (KORVELIN_MAP_TILES unset) has no tiles: Enabled() stays false.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include "window/CourseMap.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace korvelin {

class MapTiles final : public QObject {
  Q_OBJECT
 public:
  // At most this many requests run at once.
  static constexpr int MostPending = 4;
  // Tiles on disk younger than this many days are used without asking the server.
  static constexpr int KeepDays = 7;

  explicit MapTiles(QObject* Parent = nullptr);

  // Template: "https://server/{z}/{x}/{y}.png" (also {s}); empty turns tiles off.
  // CacheFolder: the folder under which this template's tiles are kept (a folder per
  // template is made in it). Forgets what was fetched for another template.
  void Set_Source(const QString& Template, const QString& CacheFolder);
  bool Enabled() const noexcept { return !template_.isEmpty(); }
  // Whether this build can fetch tiles at all.
  static bool Available() noexcept;
  const QString& Template() const noexcept { return template_; }

  // The tile's picture when it is at hand (in memory or on disk); otherwise asks the server
  // for it (unless that many requests run already, it is asked for, or it failed) and gives
  // a null picture: Tile_Arrived follows when it comes.
  QImage Tile(const TileIndex& Index);
  // The file a tile is kept in on disk.
  QString Cache_File(const TileIndex& Index) const;
  // How many requests were sent to the server since Set_Source.
  int Requests_Sent() const noexcept { return sent_; }

  // "Korvelin/VERSION (course map of a desktop program)".
  static QByteArray User_Agent();

 signals:
  // A request has ended (with its tile or without): the map draws again.
  void Tile_Arrived();

 private:
#ifdef KORVELIN_MAP_TILES
  void Take_Reply(QNetworkReply* Reply, const TileIndex& Index);
#endif

  QNetworkAccessManager* network_;
  QString template_;
  QString folder_;  // this template's cache folder
  QCache<QString, QImage> memory_{512};
  QSet<QString> pending_;
  QSet<QString> failed_;
  int sent_ = 0;
};

}  // namespace korvelin
