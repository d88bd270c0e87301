/*
 * Wraps the profile widget in a window of its own with a save button. The widget holds the only
 * copy of the profile, so setting, reading and saving it go through the widget. Saving from the
 * button asks for a path, settles the file type from the suffix or the chosen filter, and shows a
 * box only on failure.
 */
#include "window/ProfileWindow.h"

#include <utility>

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "profile/ProfileRender.h"
#include "window/ProfileWidget.h"

namespace korvelin {

ProfileWindow::ProfileWindow(QWidget* Parent)
    : QWidget(Parent, Qt::Window), widget_(new ProfileWidget(this)), saveButton_(new QPushButton(this)) {
  // Closing deletes the window, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  // Needs saveButton_, which the initialiser list has already made.
  Retranslate();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(widget_, 1);
  layout->addLayout(buttons);
  connect(saveButton_, &QPushButton::clicked, this, &ProfileWindow::Ask_AndSavePicture);
  auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

void ProfileWindow::Retranslate() {
  setWindowTitle(tr("Korvelin - Profile"));
  saveButton_->setText(tr("Save picture ..."));
  saveButton_->setToolTip(tr("Save the profile as a PNG or SVG picture ..."));
}

void ProfileWindow::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  // The texts are set in one place, so a language change while the window is open renews them too.
  if (Event->type() == QEvent::LanguageChange) Retranslate();
}

void ProfileWindow::Set_Profile(ProfileData Data) { widget_->Set_Profile(std::move(Data)); }

const ProfileData& ProfileWindow::Profile() const noexcept { return widget_->Profile(); }

QString ProfileWindow::Save_Picture(const QString& Path) const { return Save_ProfilePicture(Profile(), Path); }

void ProfileWindow::Ask_AndSavePicture() {
  const QString pngFilter = tr("PNG picture (*.png)");
  const QString svgFilter = tr("SVG picture (*.svg)");
  // Drops only the last suffix: "tour.fit" becomes "tour", and the name offered is "tour
  // profile.png".
  QString base = QFileInfo(QString::fromStdString(Profile().CourseName)).completeBaseName();
  if (base.isEmpty()) base = tr("profile");
  // Goes in as the filter selected first and comes back as the one the user picked.
  QString filter = pngFilter;
  QString path = QFileDialog::getSaveFileName(this, tr("Save picture"), base + tr(" profile") + QStringLiteral(".png"),
                                              pngFilter + QStringLiteral(";;") + svgFilter, &filter);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // A typed png or svg suffix wins over the filter, in any letter case. Another ending counts as
  // part of the name: "ride.v2" with the SVG filter becomes "ride.v2.svg".
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
    path += filter == svgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
  const QString error = Save_Picture(path);
  if (error.isEmpty()) return;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvelin"), error, QMessageBox::Ok, this);
  box.exec();
}

}  // namespace korvelin
