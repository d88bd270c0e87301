/*
 * Loads a course and, when the file is cut short but partly readable, asks whether to load it
 * again with salvage allowed. Declining returns the first result with its refusal intact.
 */
#include "window/SalvageQuestion.h"

#include <QMessageBox>

#include "window/NoteText.h"

namespace korvelin {

bool QtSalvageQuestion::Ask_Salvage(const QString& Name, const QString& Detail) {
  QMessageBox Box(QMessageBox::Question, QStringLiteral("Korvelin"),
                  tr("\"%1\" is cut short: convert what can be read?").arg(Name), QMessageBox::Yes | QMessageBox::No,
                  parent_);
  Box.setInformativeText(
      tr("%1\n\nThe course converted from it ends where the file ends: the rest of the course is missing.")
          .arg(Detail));
  // Pressing Enter or Escape without reading must not accept an incomplete course.
  Box.setDefaultButton(QMessageBox::No);
  Box.setEscapeButton(QMessageBox::No);
  return Box.exec() == QMessageBox::Yes;
}

LoadedCourse Load_OrSalvage(const std::string& Path, Services& Services, LoadOptions Options, SalvageQuestion& Question,
                            const QString& Name) {
  LoadedCourse loaded = Load_Course(Path, Services, Options);
  // With salvage already allowed there is nothing to ask.
  if (!loaded.Salvageable || Options.Salvage) return loaded;
  // Relies on a salvageable result carrying its refusal, whose reason becomes the detail text.
  if (!Question.Ask_Salvage(Name, Message_Text(loaded.Refusal->reason_message()))) return loaded;
  Options.Salvage = true;
  return Load_Course(Path, Services, Options);
}

}  // namespace korvelin
