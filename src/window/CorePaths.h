// Paths between the window (QString) and the core (std::string). The core takes paths as
// UTF-8 on Windows, where it opens files through the wide-character API, and as the
// system's own bytes elsewhere; these two keep every caller of the core to that.
#pragma once

#include <string>

#include <QFile>
#include <QString>

namespace korvelin {

// Path as the core's file functions take it (UTF-8 on Windows, the file system's bytes
// elsewhere). Never throws.
inline std::string Core_Path(const QString& Path) {
#ifdef _WIN32
  return Path.toStdString();
#else
  return QFile::encodeName(Path).toStdString();
#endif
}

// A path the core gave back (see Core_Path), for Qt.
inline QString Window_Path(const std::string& Path) {
#ifdef _WIN32
  return QString::fromStdString(Path);
#else
  return QFile::decodeName(Path.c_str());
#endif
}

}  // namespace korvelin
