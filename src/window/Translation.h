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
// installed before: Korvelin's own texts, and Qt's (the dialogs' buttons) where the system
// has Qt's translations. Needs a QCoreApplication. False when Korvelin's translation for it
// is not there (the texts stay English).
bool Install_Translation(const QString& Language);

// The language Install_Translation installed last, "en" before.
QString Installed_Language();

}  // namespace korvelin
