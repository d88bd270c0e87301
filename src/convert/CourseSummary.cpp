/*
 * Turns a loaded course into the figures shown to people and programs. Summarize_Course gathers
 * the figures before and after conversion, the notes and the climbs into a CourseSummary, and
 * words the duration change there, so that the text lines and the JSON carry the same sentence.
 * Summary_Lines and Summary_Json then read only that summary and can be called in either order.
 * Nothing is shared between calls; rounding happens when text is made, so the summary's own
 * numbers keep their full precision.
 */
#include "convert/CourseSummary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "convert/CourseFigures.h"
#include "convert/TimeCorrection.h"
#include "course/TagAccess.h"
#include "course/Utf8.h"

namespace korvelin {
namespace {

// Turns the course's times, held in days, into seconds: a limit of 0.0001 days reads as 8.64 s.
constexpr double SecondsPerDay = 86400;

// Hours and minutes, "2:41", for the duration change line.
std::string Hours_Minutes(double Seconds) {
  // Rounded to whole minutes before the split, so that the minutes can't come out as 60: 7199 s
  // gives 120 minutes and "2:00". A negative duration counts as zero.
  const long long minutes = std::llround(std::max(0.0, Seconds) / 60);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
  return text;
}

std::string Number_Json(double Value) {
  char text[64];
  // to_chars writes the shortest digits that read back as the same double, with a point whatever
  // the locale. It adds no terminating zero, so the string is built from the range it returns.
  const auto result = std::to_chars(text, text + sizeof text, Value);
  return std::string(text, result.ptr);
}

std::string Figures_Json(const CourseFigures& Figures) {
  // The distance is rounded to a decimetre while still a number, so 42195.04 is written as 42195,
  // without trailing zeros.
  std::string json =
      "{\"track_points\":" + std::to_string(Figures.TrackPoints) +
      ",\"course_points\":" + std::to_string(Figures.CoursePoints) +
      ",\"distance_m\":" + Number_Json(std::round(Figures.DistanceMeters * 10) / 10) +
      ",\"duration_s\":" + (Figures.DurationSeconds ? std::to_string(std::llround(*Figures.DurationSeconds)) : "null") +
      ",\"climb_m\":" + std::to_string(Figures.Climb) + ",\"descent_m\":" + std::to_string(Figures.Descent) + "}";
  return json;
}

std::string Both(const std::string& Source, const std::string& Converted) {
  // The worded figures are compared, not the numbers behind them: 42201 m and 42204 m both read
  // "42.20 km" and stand once.
  return Source == Converted ? Source : Source + " \u2192 " + Converted;
}

}  // namespace

CourseSummary Summarize_Course(const LoadedCourse& Course) {
  CourseSummary summary;
  summary.Source = Course.SourceFigures;
  summary.Converted = Converted_Figures(Course.Converted, Course.Totals);
  summary.Notes = Course.Notes;
  summary.Climbs = Course.Climbs;
  const std::optional<double>& before = summary.Source.DurationSeconds;
  const std::optional<double>& after = summary.Converted.DurationSeconds;
  // A course without times on either side has no change to tell. A difference of exactly 60 s is
  // still left out.
  if (before && after && std::abs(*after - *before) > 60) {
    char speed[16];
    // TimePace is in days per metre, so the product is seconds per metre, and 3.6 over it is km/h:
    // 0.31 s per metre gives 11.6.
    std::snprintf(speed, sizeof speed, "%.1f", 3.6 / (Course.TimePace * SecondsPerDay));
    char limit[16];
    std::snprintf(limit, sizeof limit, "%.2f", TimeGapLimitDays * SecondsPerDay);
    summary.DurationChange = "duration " + Hours_Minutes(*before) + " \u2192 " + Hours_Minutes(*after) +
                             ": times re-set at " + speed + " km/h where a step took longer than " + limit +
                             " s or went backwards";
  }
  return summary;
}

std::string Duration_Text(double Seconds) {
  const long long total = std::llround(std::max(0.0, Seconds));
  char text[32];
  // The hours are not wrapped into days: 90000 s gives "25:00:00", and 3725.6 s, rounded first to
  // 3726, gives "1:02:06".
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string Distance_Text(double Meters) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f km", Meters / 1000);
  return text;
}

std::vector<std::string> Summary_Lines(const CourseSummary& Summary) {
  const CourseFigures& s = Summary.Source;
  const CourseFigures& c = Summary.Converted;
  auto duration = [](const CourseFigures& F) { return F.DurationSeconds ? Duration_Text(*F.DurationSeconds) : "-"; };
  auto metres = [](std::int32_t M) { return std::to_string(M) + " m"; };
  std::vector<std::string> lines = {
      "distance: " + Both(Distance_Text(s.DistanceMeters), Distance_Text(c.DistanceMeters)),
      "duration: " + Both(duration(s), duration(c)),
      "track points: " + Both(std::to_string(s.TrackPoints), std::to_string(c.TrackPoints)),
      "course points: " + Both(std::to_string(s.CoursePoints), std::to_string(c.CoursePoints)),
      "climb: " + Both(metres(s.Climb), metres(c.Climb)),
      "descent: " + Both(metres(s.Descent), metres(c.Descent)),
  };
  if (!Summary.DurationChange.empty()) lines.push_back(Summary.DurationChange);
  // A load that did not look for climbs gets no climb lines at all, while one that found none
  // still gets "climbs: 0".
  if (Summary.Climbs) {
    const std::vector<Climb>& climbs = *Summary.Climbs;
    std::string count = "climbs: " + std::to_string(climbs.size());
    std::string parts;
    // This list sets the order of the counts, uncategorised last. A category missing from it would
    // still be in the total but not in the brackets.
    for (const ClimbCategory category : {ClimbCategory::Hors, ClimbCategory::First, ClimbCategory::Second,
                                         ClimbCategory::Third, ClimbCategory::Fourth, ClimbCategory::None}) {
      const auto n =
          std::count_if(climbs.begin(), climbs.end(), [&](const Climb& C) { return C.Category == category; });
      if (n == 0) continue;
      if (!parts.empty()) parts += ", ";
      parts +=
          std::to_string(n) + " " +
          (category == ClimbCategory::None ? std::string("uncategorised") : std::string(Category_PointType(category)));
    }
    if (!parts.empty()) count += " (" + parts + ")";
    lines.push_back(std::move(count));
    for (const Climb& climb : climbs) {
      char text[256];
      std::snprintf(text, sizeof text, ", %.2f km at %.1f %%, %.0f m up from %.0f m, steepest %.1f %%",
                    climb.Length / 1000, climb.AverageGrade, climb.Gain, climb.StartAltitude, climb.SteepestGrade);
      lines.push_back("climb at " + Distance_Text(climb.TopDistance) + ": " +
                      (climb.Category == ClimbCategory::None ? std::string("uncategorised")
                                                             : std::string(Category_PointType(climb.Category))) +
                      text);
    }
  }
  return lines;
}

std::string Utf8_Text(const std::string& Text) {
  std::string text;
  text.reserve(Text.size());
  for (std::size_t at = 0; at < Text.size(); ++at) {
    if (static_cast<unsigned char>(Text[at]) < 0x80) {
      text += Text[at];
      continue;
    }
    const std::optional<Utf8Character> c = Decode_Utf8(Text, at);
    // Only the one byte is replaced, and decoding starts afresh at the next. So a lone byte E9
    // before "t" becomes U+FFFD and the "t" is kept.
    if (!c) {
      text += "\xEF\xBF\xBD";
    } else {
      text.append(Text, at, c->Length);
      // The loop's own step adds the last byte: a character of three bytes moves on by two here
      // and by one there.
      at += c->Length - 1;
    }
  }
  return text;
}

std::string Json_String(const std::string& Text) {
  // A byte that is not part of well-formed UTF-8 (a name in another encoding) becomes
  // U+FFFD, so the JSON stays readable.
  const std::string text = Utf8_Text(Text);
  std::string json = "\"";
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for controls
    // below, which would break up UTF-8 characters into escapes.
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          json += escaped;
        } else {
          json += ch;
        }
    }
  }
  return json + "\"";
}

std::string Summary_Json(const CourseSummary& Summary) {
  std::string json = "{\"source\":" + Figures_Json(Summary.Source) +
                     ",\"converted\":" + Figures_Json(Summary.Converted) + ",\"notes\":[";
  for (std::size_t k = 0; k < Summary.Notes.size(); ++k) {
    if (k > 0) json += ',';
    json += Json_String(Summary.Notes[k]);
  }
  json += "],\"duration_change\":";
  json += Summary.DurationChange.empty() ? std::string("null") : Json_String(Summary.DurationChange);
  if (Summary.Climbs) {
    // Rounded as a number, so that the shortest form has at most one decimal: 6.14 becomes 6.1,
    // and 12300.02 becomes 12300.
    const auto tenth = [](double Value) { return Number_Json(std::round(Value * 10) / 10); };
    json += ",\"climbs\":[";
    for (std::size_t k = 0; k < Summary.Climbs->size(); ++k) {
      const Climb& climb = (*Summary.Climbs)[k];
      if (k > 0) json += ',';
      // A climb below the categories has null here, where the text lines say "uncategorised", so a
      // reader of the JSON need not know that word.
      json += "{\"category\":" +
              (climb.Category == ClimbCategory::None ? std::string("null")
                                                     : Json_String(std::string(Category_PointType(climb.Category)))) +
              ",\"start_m\":" + tenth(climb.StartDistance) + ",\"start_altitude_m\":" + tenth(climb.StartAltitude) +
              ",\"top_m\":" + tenth(climb.TopDistance) + ",\"top_altitude_m\":" + tenth(climb.TopAltitude) +
              ",\"length_m\":" + tenth(climb.Length) + ",\"gain_m\":" + tenth(climb.Gain) +
              ",\"average_grade\":" + tenth(climb.AverageGrade) + ",\"steepest_grade\":" + tenth(climb.SteepestGrade) +
              "}";
    }
    json += ']';
  }
  json += '}';
  return json;
}

}  // namespace korvelin
