// The window's language: English or German, as the system's language says unless the
// setting LanguageSetting names one. The translations are built from the .ts files in
// src/window/translations and kept in the program's resources.
#pragma once

#include <QString>
#include <QStringList>

namespace korvelin {

// "en" or "de": Setting when it is one of them, else the first of SystemLanguages (as
// QLocale::uiLanguages gives them: "de-DE", "en-GB", ...) that is German or English,
// else "en".
QString Choose_Language(const QString& Setting, const QStringList& SystemLanguages);

// Makes Language ("en" or "de") the application's language from now on, replacing the one
// installed before: Korvelin's own texts, and Qt's (qtbase_de from Qt's translations folder:
// the file dialog, the dialogs' buttons) where the system has them (Debian's
// qt6-translations-l10n). The default QLocale becomes the system's when it is of Language,
// else Language's, so that numbers and dates read as the texts do. Needs a
// QCoreApplication. False when Korvelin's translation for it is not there (the texts stay
// English).
bool Install_Translation(const QString& Language);

// The language Install_Translation installed last, "en" before.
QString Installed_Language();

// True when Qt's own translation for the installed language is loaded ("en" needs none).
bool Qt_TranslationLoaded();

}  // namespace korvelin
