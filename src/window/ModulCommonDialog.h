// The open-course dialog: a file-open dialog with a filter list, an initial folder and an
// initial file name, that returns the full path the user chose or the empty text. The
// helpers it is made of are public so that they can be checked without showing a dialog.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace korvelin {

// Shows the modal dialog "Open" ("Öffnen" in German; object name dlgCommonDialog) over Parent. Filter is in
// the "Description|pattern|Description|pattern" form ("Course (*.crs)|*.crs"); its entries
// come first, the first one selected, followed by MoreFilters (already in Qt's form,
// "Training Center files (*.tcx)"). The chosen file and its folder must exist. FileName is
// the initial file name (may be empty), InitDir the initial folder, replaced by the user's
// home folder when it does not exist. Returns Accept_ChosenPath of the chosen name, or of
// FileName when the user cancels. Never throws.
QString Show_OpenDialog(QWidget* Parent, const QString& Filter, const QString& FileName, const QString& InitDir,
                        const QStringList& MoreFilters = {});

// "Course (*.crs)|*.crs" in Qt's form: one "Description (patterns)" per pair, patterns
// separated by blanks instead of ";". A description that already ends with its patterns in
// brackets is kept as it is. A pair without a pattern is left out.
QStringList Convert_FilterText(const QString& Filter);

// InitDir when that folder exists (Windows separators allowed), otherwise the home folder.
QString Choose_InitialFolder(const QString& InitDir);

// Whether Path is a full path: on Windows it contains ":\" or "\\" (after turning "/" into
// "\"), elsewhere it is absolute.
bool Is_FullPath(const QString& Path);

// Path (in native separators) when it is a full path, after making its folder the process's
// current directory (a failure to do so is ignored); otherwise the empty text.
QString Accept_ChosenPath(const QString& Path);

}  // namespace korvelin
