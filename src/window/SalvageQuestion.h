// The question the window asks when the course it loads is a file cut short (a FIT file
// that ends before the size its header gives): convert what can be read of it? Asked
// through SalvageQuestion, so that tests answer it without a modal box; QtSalvageQuestion
// shows the box. Load_OrSalvage is the window's load with that question.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

#include "convert/Load.h"

class QWidget;

namespace korvelin {

class SalvageQuestion {
 public:
  virtual ~SalvageQuestion() = default;
  // Name: the file's name as the window shows it; Detail: where it ends and how long it
  // should be (the refusal's reason). True to convert what can be read of it.
  virtual bool Ask_Salvage(const QString& Name, const QString& Detail) = 0;
};

// A question box over Parent (not owned; may be null) with Yes and No (the default, and
// Escape): a course cut short is converted only when the rider says so.
class QtSalvageQuestion final : public SalvageQuestion {
  Q_DECLARE_TR_FUNCTIONS(korvelin::QtSalvageQuestion)
 public:
  explicit QtSalvageQuestion(QWidget* Parent = nullptr) : parent_(Parent) {}
  bool Ask_Salvage(const QString& Name, const QString& Detail) override;

 private:
  QWidget* parent_;
};

// Load_Course(Path, Services, Options); when that refuses a file cut short
// (LoadedCourse::Salvageable), asks Question, named by Name, and on Yes loads the file again
// with LoadOptions::Salvage, which converts what can be read of it, noted. Otherwise the
// refusal as it was. Never throws CourseError (as Load_Course).
[[nodiscard]] LoadedCourse Load_OrSalvage(const std::string& Path, Services& Services, LoadOptions Options,
                                          SalvageQuestion& Question, const QString& Name);

}  // namespace korvelin
