// Drawing the altitude profile with QPainter: title with the totals, axes with units and
// ticks, the course as read as a thin line and the smoothed converted course as a bold one.
// Its texts go through Qt's translation (context "korvelin::ProfileRender"): English unless
// the program installed a translator, as the window does.
// Pure functions of the profile data and the target rectangle, shared by the profile
// window, the picture files and the command line (which needs a QGuiApplication, for
// example on the "offscreen" platform, before it calls them).
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include "profile/ProfileAxes.h"
#include "profile/ProfileData.h"

namespace korvelin {

inline constexpr int DefaultPictureWidth = 1200;
inline constexpr int DefaultPictureHeight = 600;
// Colours of the thin line (the course as read) and the bold line (converted, smoothed).
inline constexpr QRgb SourceLineColor = 0xff466ec8;
inline constexpr QRgb ConvertedLineColor = 0xffb41e1e;

// The colour a climb of Category is shaded in (the map's climb tops take the same): green
// for the 4th category through yellow, orange and red to purple for Hors Category; grey for
// None, which is not shaded.
QColor Climb_Color(ClimbCategory Category);
// The category's short name for the legend: "Cat 4" .. "Cat 1", "HC" (translated).
QString Climb_ShortName(ClimbCategory Category);
// The category's name: "4th Category" .. "1st Category", "Hors Category" (translated).
QString Climb_CategoryName(ClimbCategory Category);
// What the profile tells of Climb on hover, in Data's units, figures in the default
// QLocale's form (not grouped), three lines: "Hors Category" /
// "Length: 18.20 km  Gain: 1180 m" /
// "Average grade: 6.5 %  Steepest 100 m: 9.8 %".
QString Climb_HoverText(const ProfileData& Data, const ProfileClimb& Climb);

// Where things go when a profile is drawn into a rectangle: the plot area (axes along its
// left and bottom edge) and the two scales. Values map linearly, X.Minimum to Plot's left
// edge and X.Maximum to its right edge, Y.Minimum to its bottom and Y.Maximum to its top.
struct ProfileLayout {
  QRect Area;
  QRectF Plot;
  AxisScale X;  // kilometres
  AxisScale Y;  // metres

  double Pixel_X(double DistanceKm) const;
  double Pixel_Y(double AltitudeMeters) const;
  double Distance_At(double PixelX) const;  // inverse of Pixel_X
};

// The layout of Data in Area for text in Font. The scales cover every point of both
// series (at least 0.1 km and 10 m; 0 .. 1 km and 0 .. 100 m with no points), with about
// one tick per 90 pixels across and per 45 pixels up.
ProfileLayout Layout_Profile(const QRect& Area, const ProfileData& Data, const QFont& Font);

// The text above the plot: the course name (when known), then
// "Total increase [m]: N - Total decrease [m]: M" (the data's altitude unit in the brackets);
// no totals for data without a point, where there is nothing to total.
QString Profile_Title(const ProfileData& Data);

// Profile_Title as it fits Width pixels in Font: whole where it fits; else the course name
// elided in the middle ("…") so that the totals stay whole; where the totals alone do not
// fit, the whole title elided at its end. Never wider than Width (empty for no room).
QString Fitted_ProfileTitle(const ProfileData& Data, const QFont& Font, double Width);

// The readout for the mouse at DistanceKm (in the data's distance unit, as the altitudes are
// in its altitude unit): "Distance: 12.35 km  Altitude: 456 m" (figures in the default
// QLocale's form), the
// altitude taken from the converted series (the source series when there is none),
// followed by "  Course: 460 m" for the source series when both exist; just the distance
// where no series reaches.
QString Readout_Text(const ProfileData& Data, double DistanceKm);

// Draws Data into Area of Painter: white background, the title fitted to the width, a
// legend on the line below it (above the plot, never over the curve), grid, axes with their
// titles "Distance [km]" and "Altitude [m]" (the data's units; the distance axis ends at
// the course's length), both series thinned to the plot's pixel columns; "No altitude data" in the plot when both
// series are empty. Each of Data's climbs is shaded under the converted line from its start to
// its top in its category's colour, with a legend entry per category shown. Leaves the
// painter's state as it found it.
void Render_Profile(QPainter& Painter, const QRect& Area, const ProfileData& Data);

// Writes Data as a picture of Size pixels to Path: SVG when Path ends in ".svg", PNG when
// it ends in ".png" (ASCII case ignored). The file is written in full or not at all (an
// earlier file stays intact). Returns the empty text on success, otherwise what went wrong
// in words (an unknown file type, a folder that is missing or read-only, a full disk).
// Needs a QGuiApplication.
QString Save_ProfilePicture(const ProfileData& Data, const QString& Path,
                            QSize Size = QSize(DefaultPictureWidth, DefaultPictureHeight));

}  // namespace korvelin
