/*
 * Looks a tile up in memory, then on disk, then asks the server, without ever waiting for the
 * reply. A miss returns a null picture; Take_Reply later stores the tile and emits Tile_Arrived,
 * so the map can ask again. A key is in pending_ while its request runs and moves to failed_ if no
 * picture came of it. Set_Source must give a template first, since Tile returns at once while that
 * is empty.
 */
#include "window/MapTiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#ifdef KORVELIN_MAP_TILES
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#endif
#include <QUrl>

#include <exception>

#include "course/SystemFile.h"
#include "window/CorePaths.h"

namespace korvelin {

namespace {

// Zoom 3, X 4, Y 2 gives "3/4/2", which serves both as the key in memory and as the path below the
// cache folder.
QString Key_Of(const TileIndex& Index) { return QStringLiteral("%1/%2/%3").arg(Index.Zoom).arg(Index.X).arg(Index.Y); }

}  // namespace

#ifdef KORVELIN_MAP_TILES
MapTiles::MapTiles(QObject* Parent) : QObject(Parent), network_(new QNetworkAccessManager(this)) {}
bool MapTiles::Available() noexcept { return true; }
#else
MapTiles::MapTiles(QObject* Parent) : QObject(Parent), network_(nullptr) {}
bool MapTiles::Available() noexcept { return false; }
#endif

QByteArray MapTiles::User_Agent() {
  return QByteArrayLiteral("Korvelin/" KORVELIN_VERSION " (course map of a desktop program)");
}

void MapTiles::Set_Source(const QString& Template, const QString& CacheFolder) {
  const QString Trimmed = Available() ? Template.trimmed() : QString();
  // Setting the same template again keeps the tiles and the record of failures, so failed ones are
  // not requested anew.
  if (Trimmed == template_) return;
  template_ = Trimmed;
  memory_.clear();
  pending_.clear();
  failed_.clear();
  sent_ = 0;
  // The first 16 hex digits of the hash make a valid folder name out of a URL and keep the tiles
  // of different templates apart.
  const QByteArray Hash = QCryptographicHash::hash(template_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  folder_ = template_.isEmpty() ? QString() : QDir(CacheFolder).filePath(QString::fromLatin1(Hash));
}

QString MapTiles::Cache_File(const TileIndex& Index) const {
  return QDir(folder_).filePath(Key_Of(Index) + QStringLiteral(".png"));
}

QImage MapTiles::Tile(const TileIndex& Index) {
  if (!Enabled()) return QImage();
  const QString Key = Key_Of(Index);
  if (const QImage* Kept = memory_.object(Key)) return *Kept;
  const QFileInfo OnDisk(Cache_File(Index));
  // daysTo counts changes of date, not full 24-hour spans: a file written on a Monday at 23:50 is
  // already 7 days old at 00:10 the next Monday.
  if (OnDisk.isFile() && OnDisk.lastModified().daysTo(QDateTime::currentDateTime()) < KeepDays) {
    QImage Picture(OnDisk.filePath());
    if (!Picture.isNull()) {
      memory_.insert(Key, new QImage(Picture));
      return Picture;
    }
  }
  // A tile turned away because the limit is reached is not recorded anywhere, so a later call can
  // still request it.
  if (pending_.contains(Key) || failed_.contains(Key) || pending_.size() >= MostPending) return QImage();
#ifdef KORVELIN_MAP_TILES
  const QUrl Url(QString::fromStdString(Tile_Url(template_.toStdString(), Index)));
  if (!Url.isValid() || Url.scheme().isEmpty()) {
    failed_.insert(Key);
    return QImage();
  }
  QNetworkRequest Request(Url);
  Request.setHeader(QNetworkRequest::UserAgentHeader, User_Agent());
  Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  Request.setTransferTimeout(20000);
  QNetworkReply* Reply = network_->get(Request);
  pending_.insert(Key);
  ++sent_;
  // Keys do not contain the template, so a late reply from a previous source would be stored as
  // the new source's tile. The copy taken here lets the handler drop it.
  const QString Template = template_;
  connect(Reply, &QNetworkReply::finished, this, [this, Reply, Index, Template] {
    Reply->deleteLater();
    if (Template == template_) Take_Reply(Reply, Index);
  });
#endif
  return QImage();
}

#ifdef KORVELIN_MAP_TILES
void MapTiles::Take_Reply(QNetworkReply* Reply, const TileIndex& Index) {
  const QString Key = Key_Of(Index);
  // Frees the request's slot before Tile_Arrived is emitted; otherwise a map that redraws at once
  // would still find this tile pending.
  pending_.remove(Key);
  const int Status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray Bytes = Reply->error() == QNetworkReply::NoError && Status == 200 ? Reply->readAll() : QByteArray();
  QImage Picture;
  if (Bytes.isEmpty() || !Picture.loadFromData(Bytes)) {
    failed_.insert(Key);
    emit Tile_Arrived();  // the map may ask for the next ones
    return;
  }
  // The cache owns the new image and deletes it on eviction. Each tile has the default cost of 1,
  // so at most 512 stay in memory.
  memory_.insert(Key, new QImage(Picture));
  // Kept on disk as the server sent it; a tile that cannot be kept is simply fetched again.
  try {
    const QString File = Cache_File(Index);
    if (QDir().mkpath(QFileInfo(File).absolutePath())) {
      FileReplacement Kept(Core_Path(File), "the map tile ", Durability::Cached);
      Kept.Write(Bytes.constData(), std::size_t(Bytes.size()));
      Kept.Commit();
    }
  } catch (const std::exception&) {
  }
  emit Tile_Arrived();
}
#endif

}  // namespace korvelin
