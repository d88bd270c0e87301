/*
 * Fills a combo box from one fixed table that pairs a caption, a stored setting value and the
 * formats to write. The item index is also the table index, so reading the formats and renewing
 * the captions both go through it, and the stored value travels as the item's data.
 */
#include "window/CourseFormatChooser.h"

#include <QCoreApplication>
#include <QEvent>

namespace korvelin {
namespace {

struct Choice {
  const char* Caption;
  const char* Setting;
  std::vector<CourseFormat> Formats;
};

const std::vector<Choice>& Choices() {
  static const std::vector<Choice> All = {
      {QT_TRANSLATE_NOOP("korvelin::CourseFormatChooser", "Training Center course"),
       "crs",
       {CourseFormat::TrainingCenter}},
      {QT_TRANSLATE_NOOP("korvelin::CourseFormatChooser", "FIT course"), "fit", {CourseFormat::Fit}},
      {QT_TRANSLATE_NOOP("korvelin::CourseFormatChooser", "Training Center and FIT course"),
       "crs,fit",
       {CourseFormat::TrainingCenter, CourseFormat::Fit}},
  };
  return All;
}

}  // namespace

CourseFormatChooser::CourseFormatChooser(WindowServices& Services, QWidget* Parent) : QComboBox(Parent) {
  setObjectName(QStringLiteral("ComboFormat"));
  const QString Kept = Services.Read_Setting(QLatin1String(CourseFormatSetting));
  int Current = 0;
  for (std::size_t K = 0; K < Choices().size(); ++K) {
    // The caption stays empty until Retranslate sets it, so that a language change and the first
    // filling share one path.
    addItem(QString(), QString::fromLatin1(Choices()[K].Setting));
    if (Kept == QLatin1String(Choices()[K].Setting)) Current = static_cast<int>(K);
  }
  Retranslate();
  setCurrentIndex(Current);
  // Connected last, since adding the first item and restoring the kept choice both change the
  // index and would otherwise write the setting. The lambda holds Services by reference, so
  // Services must outlive this box.
  connect(this, &QComboBox::currentIndexChanged, this, [this, &Services](int) {
    Services.Write_Setting(QLatin1String(CourseFormatSetting), currentData().toString());
  });
}

void CourseFormatChooser::Retranslate() {
  setToolTip(QCoreApplication::translate("korvelin::CourseFormatChooser", "The format \"Convert course ...\" writes"));
  for (std::size_t K = 0; K < Choices().size(); ++K)
    setItemText(static_cast<int>(K),
                QCoreApplication::translate("korvelin::CourseFormatChooser", Choices()[K].Caption));
}

void CourseFormatChooser::changeEvent(QEvent* Event) {
  QComboBox::changeEvent(Event);
  if (Event->type() == QEvent::LanguageChange) Retranslate();
}

std::vector<CourseFormat> CourseFormatChooser::Formats() const {
  // The index is -1 when nothing is selected; the first choice then applies.
  const int Index = currentIndex();
  return Index >= 0 && Index < static_cast<int>(Choices().size()) ? Choices()[static_cast<std::size_t>(Index)].Formats
                                                                  : Choices().front().Formats;
}

}  // namespace korvelin
