/*
 * Builds the settings form, fills it from the stored texts and writes the fields back. The
 * constructor does the reading: a text that is missing or does not fit its field falls back to a
 * default instead of raising an error. Accepting the dialog just closes it; the caller must then
 * call Save, so a cancelled dialog changes no setting. Save stores several defaults as empty
 * texts, which the constructor turns into those defaults again. The two Choose methods change the
 * text of a field and store nothing themselves.
 */
#include "window/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "convert/LoadOptions.h"
#include "convert/TimeCorrection.h"
#include "window/MapTiles.h"

namespace korvelin {

namespace {
constexpr const char* TimeFormat = "yyyy-MM-ddTHH:mm:ssZ";
}

// Turns days per metre into seconds per metre, then into km/h. At 3.6e-6 days per metre that is
// 0.31104 s per metre, and 3.6 / 0.31104 gives about 11.57 km/h.
double SettingsDialog::Usual_SpeedKmh() { return 3.6 / (PaceDaysPerMeter * 86400); }

SettingsDialog::SettingsDialog(WindowServices& Settings, QWidget* Parent)
    : QDialog(Parent),
      settings_(Settings),
      units_(new QComboBox(this)),
      speed_(new QDoubleSpinBox(this)),
      ownStart_(new QCheckBox(tr("Start made times at:"), this)),
      start_(new QDateTimeEdit(this)),
      climbs_(new QCheckBox(tr("Find climbs and mark their tops"), this)),
      terrainFolder_(new QLineEdit(this)),
      terrainReplace_(new QCheckBox(tr("Take every track point's height from the tiles"), this)),
      turnCues_(new QCheckBox(tr("Make turn cues where the course has none"), this)),
      cueLead_(new QDoubleSpinBox(this)),
      basicTypes_(new QCheckBox(tr("FIT courses: only the basic course point types"), this)),
      trainingCenter_(new QLineEdit(this)),
      tileUrl_(new QLineEdit(this)),
      language_(new QComboBox(this)) {
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(tr("Korvelin - Settings"));

  units_->addItem(tr("Kilometres and metres"), QStringLiteral("Metric"));
  units_->addItem(tr("Miles and feet"), QStringLiteral("Imperial"));
  // findData gives -1 for a text that no entry holds; the max turns that into 0, so an empty or
  // unknown setting selects the first entry, metric.
  units_->setCurrentIndex(std::max(0, units_->findData(Settings.Read_Setting(QLatin1String(UnitsSetting)))));

  speed_->setRange(1, MaxRouteSpeedKmh);
  speed_->setDecimals(1);
  speed_->setSuffix(QStringLiteral(" km/h"));
  bool Read = false;
  const double Speed = Settings.Read_Setting(QLatin1String(SpeedSetting)).toDouble(&Read);
  speed_->setValue(Read && Speed > 0 && Speed <= MaxRouteSpeedKmh ? Speed : Usual_SpeedKmh());
  speed_->setToolTip(tr("Times that run backwards or jump are re-set at this speed, and a GPX route without times "
                        "of its own is timed at it. %1 km/h is the usual pace.")
                         .arg(QLocale().toString(Usual_SpeedKmh(), 'f', 1)));

  start_->setTimeSpec(Qt::UTC);
  // The date and time in the locale's short form ("04.01.2027 08:00 UTC" in German), the
  // year in full.
  QString DateFormat = QLocale().dateFormat(QLocale::ShortFormat);
  // Short formats such as "dd.MM.yy" get a four-digit year. The test comes first because replacing
  // "yy" inside "yyyy" would double it to eight letters.
  if (!DateFormat.contains(QLatin1String("yyyy"))) DateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  start_->setDisplayFormat(DateFormat + QLatin1Char(' ') + QLocale().timeFormat(QLocale::ShortFormat) +
                           QLatin1String(" 'UTC'"));
  const QDateTime Start =
      QDateTime::fromString(Settings.Read_Setting(QLatin1String(StartSetting)), QLatin1String(TimeFormat));
  ownStart_->setChecked(Start.isValid());
  start_->setDateTime(Start.isValid() ? Start.toUTC() : QDateTime(QDate::currentDate(), QTime(8, 0), Qt::UTC));
  start_->setEnabled(Start.isValid());
  ownStart_->setToolTip(tr("Unticked: the GPX's own time, else 2000-01-01 00:00 UTC."));
  // The signal reports later changes of the tick and not the present one, which is why the field's
  // first state is set by hand above.
  connect(ownStart_, &QCheckBox::toggled, start_, &QWidget::setEnabled);

  // The stored tick marks differ: climbs and basic types use "1", terrain replacement and turn
  // cues use "true". A different text reads as unticked, so the texts here and in Save must change
  // together.
  climbs_->setChecked(Settings.Read_Setting(QLatin1String(ClimbsSetting)) == QLatin1String("1"));
  climbs_->setToolTip(
      tr("The profile shades the climbs by category, the map and the summary show them, and the "
         "converted course gets a course point at the top of each (\"Cat1 7km\", \"HC 18km 6%\")."));
  terrainFolder_->setText(Settings.Read_Setting(QLatin1String(TerrainFolderSetting)));
  terrainFolder_->setPlaceholderText(tr("No heights from terrain tiles"));
  terrainFolder_->setToolTip(
      tr("SRTM tiles (N46E007.hgt, also zipped) give the track points without a height the "
         "ground's height. Empty: no heights from terrain tiles."));
  auto* BrowseTerrain = new QPushButton(tr("Choose ..."), this);
  BrowseTerrain->setObjectName(QStringLiteral("ChooseTerrainFolder"));
  connect(BrowseTerrain, &QPushButton::clicked, this, &SettingsDialog::Choose_TerrainFolder);
  // Made without a parent; the row comes to belong to the dialog once it is added to Form and Form
  // to the dialog's layout.
  auto* TerrainRow = new QHBoxLayout;
  TerrainRow->addWidget(terrainFolder_, 1);
  TerrainRow->addWidget(BrowseTerrain);
  terrainReplace_->setChecked(Settings.Read_Setting(QLatin1String(TerrainReplaceSetting)) == QLatin1String("true"));
  terrainReplace_->setToolTip(tr("For a recorded ride whose barometer drifted."));

  turnCues_->setChecked(Settings.Read_Setting(QLatin1String(TurnCuesSetting)) == QLatin1String("true"));
  turnCues_->setToolTip(
      tr("A course point at each sharp turn of the track (a junction, not a bend), for a course "
         "without turn cues of its own."));
  // The range is set before the value: a fresh QDoubleSpinBox ends at 99.99 and would cut a stored
  // lead of 200 m.
  cueLead_->setRange(0, MaxCueLeadMetres);
  cueLead_->setDecimals(0);
  cueLead_->setSuffix(QStringLiteral(" m"));
  const double Lead = Settings.Read_Setting(QLatin1String(CueLeadSetting)).toDouble(&Read);
  cueLead_->setValue(Read && Lead >= 0 && Lead <= MaxCueLeadMetres ? Lead : 0);
  cueLead_->setEnabled(turnCues_->isChecked());
  cueLead_->setToolTip(tr("Each turn cue stands this far before its turn, so that the unit's alert comes in time."));
  connect(turnCues_, &QCheckBox::toggled, cueLead_, &QWidget::setEnabled);

  // Goes through Fit_Options, so that the dialog shows the same reading of the setting that the
  // FIT options are made from.
  basicTypes_->setChecked(Fit_Options(Settings).BasicTypes);
  basicTypes_->setToolTip(
      tr("For units that draw the newer types wrongly: a sharp right is written as a right, "
         "a rest area as generic. Training Center courses always hold their own types."));

  trainingCenter_->setText(Settings.Read_Setting(QLatin1String(TrainingCenterSetting)));
  trainingCenter_->setPlaceholderText(tr("Looked for where it is usually installed"));
  auto* Browse = new QPushButton(tr("Choose ..."), this);
  Browse->setObjectName(QStringLiteral("ChooseTrainingCenter"));
  connect(Browse, &QPushButton::clicked, this, &SettingsDialog::Choose_TrainingCenter);
  auto* TrainingCenterRow = new QHBoxLayout;
  TrainingCenterRow->addWidget(trainingCenter_, 1);
  TrainingCenterRow->addWidget(Browse);

  tileUrl_->setText(Settings.Read_Setting(QLatin1String(TileUrlSetting)));
  tileUrl_->setPlaceholderText(QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
  auto* TileNote = new QLabel(tr("Empty: the map is an outline and Korvelin asks no server for anything. With a "
                                 "server, only the tiles shown are fetched, and they are kept for a week; follow "
                                 "the server's usage policy."),
                              this);
  TileNote->setWordWrap(true);
  // Without network support the field is locked but keeps its text, and Save writes that text
  // back, so a stored address outlives a session with such a build.
  if (!MapTiles::Available()) {
    tileUrl_->setEnabled(false);
    TileNote->setText(tr("This build of Korvelin has no network support: the map is an outline."));
  }

  // The data, not the label shown, is what Save stores, so labels may be translated freely while
  // the codes must stay. A code without an entry selects this first one.
  language_->addItem(tr("The system's language"), QString());
  language_->addItem(QStringLiteral("English"), QStringLiteral("en"));
  language_->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
  language_->setCurrentIndex(std::max(0, language_->findData(Settings.Read_Setting(QLatin1String(LanguageSetting)))));

  units_->setObjectName(QStringLiteral("Units"));
  speed_->setObjectName(QStringLiteral("Speed"));
  ownStart_->setObjectName(QStringLiteral("OwnStart"));
  start_->setObjectName(QStringLiteral("Start"));
  climbs_->setObjectName(QStringLiteral("Climbs"));
  terrainFolder_->setObjectName(QStringLiteral("TerrainFolder"));
  terrainReplace_->setObjectName(QStringLiteral("TerrainReplace"));
  turnCues_->setObjectName(QStringLiteral("TurnCues"));
  cueLead_->setObjectName(QStringLiteral("CueLead"));
  basicTypes_->setObjectName(QStringLiteral("BasicTypes"));
  trainingCenter_->setObjectName(QStringLiteral("TrainingCenter"));
  tileUrl_->setObjectName(QStringLiteral("TileUrl"));
  language_->setObjectName(QStringLiteral("Language"));

  // Rows appear in the order they are added. The start row has its tick box as the label, beside
  // the field it enables.
  auto* Form = new QFormLayout;
  Form->addRow(tr("Units:"), units_);
  Form->addRow(tr("Speed of set times:"), speed_);
  Form->addRow(ownStart_, start_);
  Form->addRow(tr("Climbs:"), climbs_);
  Form->addRow(tr("Terrain tiles (folder):"), TerrainRow);
  Form->addRow(QString(), terrainReplace_);
  Form->addRow(turnCues_);
  Form->addRow(tr("Turn cues ahead of the turn:"), cueLead_);
  Form->addRow(QString(), basicTypes_);
  Form->addRow(tr("Garmin Training Center:"), TrainingCenterRow);
  Form->addRow(tr("Map tiles (URL):"), tileUrl_);
  Form->addRow(QString(), TileNote);
  Form->addRow(tr("Language:"), language_);
  // Both buttons just end the dialog with its result; no setting is written from here.
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Form);
  Layout->addWidget(Buttons);
  // At least 560 pixels wide, while the height stays as the layout asks, since expandedTo takes
  // the larger of each pair and 0 never wins.
  resize(sizeHint().expandedTo(QSize(560, 0)));
}

// Stores the fields whether they are enabled or not: a lead above 0 is kept while turn cues are
// unticked and is there again when they are ticked.
void SettingsDialog::Save() {
  settings_.Write_Setting(QLatin1String(UnitsSetting), units_->currentData().toString());
  // The field holds one decimal, so it is compared with the usual pace rounded the same way: 11.57
  // * 10 rounds to 116, giving 11.6. On a match the text is empty and the exact pace stays in use
  // instead of 11.6; typing 11.6 by hand counts as the usual pace too. The small tolerance absorbs
  // floating-point error.
  const bool Usual = std::abs(speed_->value() - std::round(Usual_SpeedKmh() * 10) / 10) < 1e-9;
  settings_.Write_Setting(QLatin1String(SpeedSetting), Usual ? QString() : QString::number(speed_->value()));
  settings_.Write_Setting(
      QLatin1String(StartSetting),
      ownStart_->isChecked() ? start_->dateTime().toUTC().toString(QLatin1String(TimeFormat)) : QString());
  settings_.Write_Setting(QLatin1String(ClimbsSetting), climbs_->isChecked() ? QStringLiteral("1") : QString());
  // Trimmed, so that a field holding just spaces is stored as empty, which means no tiles.
  settings_.Write_Setting(QLatin1String(TerrainFolderSetting), terrainFolder_->text().trimmed());
  settings_.Write_Setting(QLatin1String(TerrainReplaceSetting),
                          terrainReplace_->isChecked() ? QStringLiteral("true") : QString());
  settings_.Write_Setting(QLatin1String(TurnCuesSetting), turnCues_->isChecked() ? QStringLiteral("true") : QString());
  settings_.Write_Setting(QLatin1String(CueLeadSetting),
                          cueLead_->value() > 0 ? QString::number(cueLead_->value()) : QString());
  settings_.Write_Setting(QLatin1String(BasicTypesSetting), basicTypes_->isChecked() ? QStringLiteral("1") : QString());
  settings_.Write_Setting(QLatin1String(TrainingCenterSetting), trainingCenter_->text().trimmed());
  settings_.Write_Setting(QLatin1String(TileUrlSetting), tileUrl_->text().trimmed());
  settings_.Write_Setting(QLatin1String(LanguageSetting), language_->currentData().toString());
}

// Reads the stored setting, not the tick box, so it works without a dialog and sees a change after
// Save. A text other than "1" means that all types may be written.
FitCourseOptions Fit_Options(WindowServices& Settings) {
  FitCourseOptions Options;
  Options.BasicTypes = Settings.Read_Setting(QLatin1String(BasicTypesSetting)) == QLatin1String("1");
  return Options;
}

// Opens at the path now in the field. Cancelling gives an empty text, and the field then keeps
// what it had. Qt returns paths with forward slashes, so the choice is put into the platform's
// form before it is shown.
void SettingsDialog::Choose_TrainingCenter() {
  const QString Chosen = QFileDialog::getOpenFileName(this, tr("Where is Garmin Training Center?"),
                                                      trainingCenter_->text(), tr("Programs (*.exe);;All files (*)"));
  if (!Chosen.isEmpty()) trainingCenter_->setText(QDir::toNativeSeparators(Chosen));
}

// Like Choose_TrainingCenter, but picks a folder; cancelling leaves the field as it was.
void SettingsDialog::Choose_TerrainFolder() {
  const QString Chosen =
      QFileDialog::getExistingDirectory(this, tr("Where are the terrain tiles?"), terrainFolder_->text());
  if (!Chosen.isEmpty()) terrainFolder_->setText(QDir::toNativeSeparators(Chosen));
}

}  // namespace korvelin
