#include "window/CourseFormatChooser.h"

namespace korvelin {
namespace {

struct Choice {
  const char* Caption;
  const char* Setting;
  std::vector<CourseFormat> Formats;
};

const std::vector<Choice>& Choices() {
  static const std::vector<Choice> All = {
      {"Training Center course", "crs", {CourseFormat::TrainingCenter}},
      {"FIT course", "fit", {CourseFormat::Fit}},
      {"Training Center and FIT course", "crs,fit", {CourseFormat::TrainingCenter, CourseFormat::Fit}},
  };
  return All;
}

}  // namespace

CourseFormatChooser::CourseFormatChooser(WindowServices& Services, QWidget* Parent) : QComboBox(Parent) {
  setObjectName(QStringLiteral("ComboFormat"));
  setToolTip(QStringLiteral("The format \"Convert course ...\" writes"));
  const QString Kept = Services.Read_Setting(QLatin1String(CourseFormatSetting));
  int Current = 0;
  for (std::size_t K = 0; K < Choices().size(); ++K) {
    addItem(QString::fromLatin1(Choices()[K].Caption), QString::fromLatin1(Choices()[K].Setting));
    if (Kept == QLatin1String(Choices()[K].Setting)) Current = static_cast<int>(K);
  }
  setCurrentIndex(Current);
  connect(this, &QComboBox::currentIndexChanged, this, [this, &Services](int) {
    Services.Write_Setting(QLatin1String(CourseFormatSetting), currentData().toString());
  });
}

std::vector<CourseFormat> CourseFormatChooser::Formats() const {
  const int Index = currentIndex();
  return Index >= 0 && Index < static_cast<int>(Choices().size()) ? Choices()[static_cast<std::size_t>(Index)].Formats
                                                                  : Choices().front().Formats;
}

}  // namespace korvelin
