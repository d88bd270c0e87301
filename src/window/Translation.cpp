/*
 * Picks the window's language and swaps the translators that carry it. Choose_Language only works
 * out a code; Install_Translation acts on it and keeps the loaded translators in one
 * function-local static, which the two query functions read. The program calls both before it
 * builds the form, so the form's texts are looked up with the translators in place.
 */
#include "window/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace korvelin {

namespace {

struct Installed {
  std::unique_ptr<QTranslator> Own, Qt;
  QString Language = QStringLiteral("en");
};

Installed& Current() {
  static Installed Translators;
  return Translators;
}

bool Known(const QString& Language) { return Language == QLatin1String("en") || Language == QLatin1String("de"); }

// Numbers and dates in the system's form when it speaks Language ("de_AT" for German), else
// in Language's own ("de" gives 11,6 km/h under an English system).
void Use_LocaleOf(const QString& Language) {
  const QLocale System = QLocale::system();
  const QLocale Wanted(Language);
  QLocale::setDefault(System.language() == Wanted.language() ? System : Wanted);
}

}  // namespace

QString Choose_Language(const QString& Setting, const QStringList& SystemLanguages) {
  const QString Chosen = Setting.trimmed().toLower();
  if (Known(Chosen)) return Chosen;
  for (const QString& Language : SystemLanguages) {
    // Cuts the region off either spelling: "de-DE" and "de_AT" both give "de".
    const QString Base = Language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    if (Known(Base)) return Base;
  }
  return QStringLiteral("en");
}

bool Install_Translation(const QString& Language) {
  Installed& Now = Current();
  // Each old translator is taken out of the application before it is destroyed.
  for (std::unique_ptr<QTranslator>* Old : {&Now.Own, &Now.Qt})
    if (*Old) {
      QCoreApplication::removeTranslator(Old->get());
      Old->reset();
    }
  // English is recorded first, so both early returns below leave Installed_Language() at "en".
  Now.Language = QStringLiteral("en");
  Use_LocaleOf(Known(Language) ? Language : Now.Language);
  if (!Known(Language)) return false;
  auto Own = std::make_unique<QTranslator>();
  if (!Own->load(QStringLiteral(":/i18n/korvelin_%1.qm").arg(Language))) return false;
  QCoreApplication::installTranslator(Own.get());
  Now.Own = std::move(Own);
  Now.Language = Language;
  auto Qt = std::make_unique<QTranslator>();
  // Failing here does not fail the call: Now.Qt stays null and Korvelin's own texts are still
  // translated.
  if (Qt->load(QStringLiteral("qtbase_%1").arg(Language), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(Qt.get());
    Now.Qt = std::move(Qt);
  }
  return true;
}

QString Installed_Language() { return Current().Language; }

bool Qt_TranslationLoaded() { return Current().Qt != nullptr; }

}  // namespace korvelin
