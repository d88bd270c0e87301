// The settings dialog "Settings": the units the window shows (km and m, or miles and feet),
// the speed of the times the conversion sets (re-set times and the made times of GPX routes),
// the start time of made times, whether FIT courses hold only the basic course point types,
// whether climbs are found and marked, turn cues made from
// the track's shape and their lead, the folder of terrain tiles that give track points their
// heights, where Garmin Training Center is, the map's tile server, and the language. It
// reads the settings when made and writes them with Save; the caller shows it
// (WindowServices::Run_Dialog) and saves when the user accepts.
#pragma once

#include <QDialog>

#include "format/fit/FitCourseWriter.h"
#include "window/WindowServices.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLineEdit;

namespace korvelin {

// The settings' keys and what they hold.
inline constexpr const char* UnitsSetting = "Window/Units";           // "Metric" or "Imperial"
inline constexpr const char* LanguageSetting = "Window/Language";     // "", "en" or "de"
inline constexpr const char* SpeedSetting = "Conversion/SpeedKmh";    // km/h; empty: the usual pace
inline constexpr const char* StartSetting = "Conversion/RouteStart";  // "yyyy-MM-ddThh:mm:ssZ"; empty: the GPX's
inline constexpr const char* ClimbsSetting = "Conversion/Climbs";     // "1": find climbs, mark their tops; else not
// The folder of SRTM terrain tiles (LoadOptions::Terrain); empty: no heights from tiles.
inline constexpr const char* TerrainFolderSetting = "Conversion/TerrainFolder";
// "true": every track point takes the tiles' height; empty: only those without one.
inline constexpr const char* TerrainReplaceSetting = "Conversion/TerrainReplace";
inline constexpr const char* TurnCuesSetting = "Conversion/TurnCues";         // "true"; empty: none made
inline constexpr const char* CueLeadSetting = "Conversion/CueLeadMetres";     // metres, 0-1000; empty: 0
inline constexpr const char* BasicTypesSetting = "Conversion/BasicFitTypes";  // "1": FIT types 0-16 only; else all

// How the window writes a FIT course, by the kept settings (BasicTypesSetting).
[[nodiscard]] FitCourseOptions Fit_Options(WindowServices& Settings);

class SettingsDialog final : public QDialog {
  Q_OBJECT
 public:
  // Settings: where the values are read from and written to (not owned, must outlive it).
  explicit SettingsDialog(WindowServices& Settings, QWidget* Parent = nullptr);

  // Writes every field to the settings (a speed left at the usual pace, an unticked start
  // time, unticked turn cues and a lead of 0 as empty texts).
  void Save();

  QComboBox* Units() const noexcept { return units_; }
  QDoubleSpinBox* Speed() const noexcept { return speed_; }
  QCheckBox* OwnStart() const noexcept { return ownStart_; }
  QDateTimeEdit* Start() const noexcept { return start_; }
  QCheckBox* Climbs() const noexcept { return climbs_; }
  QLineEdit* TerrainFolder() const noexcept { return terrainFolder_; }
  QCheckBox* TerrainReplace() const noexcept { return terrainReplace_; }
  QCheckBox* TurnCues() const noexcept { return turnCues_; }
  QDoubleSpinBox* CueLead() const noexcept { return cueLead_; }
  QCheckBox* BasicTypes() const noexcept { return basicTypes_; }
  QLineEdit* TrainingCenter() const noexcept { return trainingCenter_; }
  QLineEdit* TileUrl() const noexcept { return tileUrl_; }
  QComboBox* Language() const noexcept { return language_; }

  // The usual pace of the conversion's times, in km/h (3.6e-6 days per metre).
  static double Usual_SpeedKmh();

 private:
  void Choose_TrainingCenter();
  void Choose_TerrainFolder();

  WindowServices& settings_;
  QComboBox* units_;
  QDoubleSpinBox* speed_;
  QCheckBox* ownStart_;
  QDateTimeEdit* start_;
  QCheckBox* climbs_;
  QLineEdit* terrainFolder_;
  QCheckBox* terrainReplace_;
  QCheckBox* turnCues_;
  QDoubleSpinBox* cueLead_;
  QCheckBox* basicTypes_;
  QLineEdit* trainingCenter_;
  QLineEdit* tileUrl_;
  QComboBox* language_;
};

}  // namespace korvelin
