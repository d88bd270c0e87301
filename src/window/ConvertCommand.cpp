#include "window/ConvertCommand.h"

#include <new>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <exception>

#include "window/CorePaths.h"
#include "window/FormMain.h"
#include "window/NoteText.h"
#include "window/SettingsDialog.h"

namespace korvelin {

namespace {

// True when a new file can be made in Folder: tried with an empty temporary file, removed
// at once, as permissions alone do not tell (a read-only file system, or Windows, where a
// folder's attributes and rights say little).
bool Takes_NewFiles(const QString& Folder) {
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) return false;
  QTemporaryFile Probe(Folder + QStringLiteral("/.korvelin-XXXXXX"));
  return Probe.open();
}

// Where a converted course goes whose own folder cannot be written: the folder used for that
// the last time, else the documents folder, else the home folder; empty when none is
// writable.
QString Folder_ForConversion(const QString& Remembered) {
  for (const QString& Folder :
       {Remembered, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
    if (Takes_NewFiles(Folder)) return QFileInfo(Folder).absoluteFilePath();
  return QString();
}

}  // namespace

// Every format chosen, into Folder (next to the course when empty).
ConvertedFiles ConvertCommand::Write_Into(const LoadedCourse& Course, const std::vector<CourseFormat>& Formats,
                                          const QString& Folder) {
  ConvertedFiles Files;
  std::vector<std::string> Paths;
  for (const CourseFormat Format : Formats)
    Paths.push_back(Converted_PathIn(Course.CoursePath, Core_Path(Folder), Format));
  // A FIT course beside a Training Center one is written at the same time; the bar shows
  // the Training Center one's.
  for (const ConversionResult& Written :
       Write_ConvertedCourses(Course, Formats, Paths, progress_, Fit_Options(services_))) {
    Files.Names << QFileInfo(Window_Path(Written.OutputPath)).fileName();
    Files.Paths << QDir::toNativeSeparators(Window_Path(Written.OutputPath));
    if (Files.TrackPoints < 0) Files.TrackPoints = Written.TrackPointCount;
  }
  if (!Files.Paths.isEmpty()) Files.Folder = QFileInfo(QDir::fromNativeSeparators(Files.Paths.first())).absolutePath();
  return Files;
}

std::optional<ConvertedFiles> ConvertCommand::Write(const LoadedCourse& Course,
                                                    const std::vector<CourseFormat>& Formats) {
  failed_ = false;
  detail_.clear();
  elsewhere_.clear();
  std::optional<ConvertedFiles> Files;
  try {
    Files = Write_Into(Course, Formats, QString());
  } catch (const std::bad_alloc&) {
    failed_ = true;
    detail_ = tr("not enough memory to convert %1").arg(QDir::toNativeSeparators(Window_Path(Course.CoursePath)));
  } catch (const std::exception& Error) {
    failed_ = true;
    detail_ = Failure_Text(Error);
  } catch (...) {
    failed_ = true;
  }
  const QString CourseFolder = QFileInfo(Window_Path(Course.CoursePath)).absolutePath();
  if (!failed_ || Takes_NewFiles(CourseFolder)) return Files;
  const QString Folder = Folder_ForConversion(services_.Read_Setting(QLatin1String(ConvertFolderSetting)));
  if (Folder.isEmpty()) {
    detail_ += QLatin1Char('\n') + tr("No other folder can be written either.");
    return std::nullopt;
  }
  try {
    Files = Write_Into(Course, Formats, Folder);
    Files->Elsewhere = true;
    services_.Write_Setting(QLatin1String(ConvertFolderSetting), Folder);
    elsewhere_ = tr("The course's folder cannot be written:\n%1\n\nThe converted course is:\n%2")
                     .arg(QDir::toNativeSeparators(CourseFolder), Files->Paths.join(QLatin1Char('\n')));
    failed_ = false;
  } catch (const std::exception& Error) {
    detail_ += QLatin1Char('\n') + Failure_Text(Error);
  } catch (...) {
  }
  return Files;
}

void ConvertCommand::Report() const {
  if (failed_) services_.Show_Message(tr(ConvertFailedText), detail_, MessageIcon::Critical);
  if (!elsewhere_.isEmpty()) services_.Show_Message(tr(ConvertedElsewhereText), elsewhere_, MessageIcon::Information);
}

}  // namespace korvelin
