// The chooser beside "Convert course ..." of the format the converted course is written in:
// a Training Center course, a FIT course for today's Garmin units, or both. It remembers
// the choice between runs in the window's settings.
#pragma once

#include <QComboBox>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "window/WindowServices.h"

namespace korvelin {

// The setting the choice is kept under, and its values ("crs", "fit", "crs,fit").
inline constexpr const char* CourseFormatSetting = "Convert/Format";

class CourseFormatChooser : public QComboBox {
 public:
  // Offers "Training Center course", "FIT course" and "Training Center and FIT course",
  // showing the choice kept in Services' settings (a missing or unknown one as Training
  // Center); each new choice is kept there at once. Named "ComboFormat".
  CourseFormatChooser(WindowServices& Services, QWidget* Parent);

  // The formats chosen, in the order they are written (Training Center first).
  [[nodiscard]] std::vector<CourseFormat> Formats() const;

 protected:
  void changeEvent(QEvent* Event) override;

 private:
  // The captions and the tooltip in the present language (context
  // "korvelin::CourseFormatChooser").
  void Retranslate();
};

}  // namespace korvelin
