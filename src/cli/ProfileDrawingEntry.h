// The one entry point of the profile drawing (Qt) behind korvelin-convert --profile. On Linux
// the drawing is the module korvelin-profile-picture, opened only when a profile is asked for,
// so that every other run loads no Qt; elsewhere it is linked into the program. Plain C types
// only: the program and the module share nothing but this header.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Raised whenever anything in this header changes; the program refuses a drawing of another.
enum { KorvelinProfileDrawingInterface = 2 };

struct KorvelinProfilePoint {
  double DistanceKm;      // kilometres from the start (in the profile's distance unit)
  double AltitudeMeters;  // metres (in the profile's altitude unit)
};

// Count points in course order; Points may be null when Count is 0.
struct KorvelinProfileSeries {
  const KorvelinProfilePoint* Points;
  std::size_t Count;
};

// A categorised climb as korvelin::ProfileClimb holds it; Category 1 (4th) .. 5 (Hors), as
// korvelin::ClimbCategory counts.
struct KorvelinProfileClimb {
  std::size_t Start, Top;  // indices into the converted series
  double StartKm, TopKm, Length, Gain, AverageGrade, SteepestGrade;
  int Category;
};

// A profile as korvelin::ProfileData holds it (see profile/ProfileData.h). The texts are
// UTF-8 and never null (empty instead).
struct KorvelinProfile {
  const char* CourseName;
  const char* DistanceUnit;
  const char* AltitudeUnit;
  KorvelinProfileSeries Source;        // the course as read
  KorvelinProfileSeries Converted;     // the converted course, smoothed altitudes
  std::int32_t TotalIncrease;          // metres
  std::int32_t TotalDecrease;          // metres, positive
  const KorvelinProfileClimb* Climbs;  // ClimbCount of them in order; may be null when none
  std::size_t ClimbCount;
};

// Receives the one line in words of a failure (UTF-8); Text lives only for the call.
typedef void (*KorvelinProfileFailure)(void* Context, const char* Text);

enum KorvelinProfileOutcome {
  KorvelinProfileSaved = 0,
  KorvelinProfileFailed = 1,       // the failure was reported
  KorvelinProfileOutOfMemory = 2,  // nothing was reported
};

struct KorvelinProfileDrawing {
  int Interface;  // the drawing's KorvelinProfileDrawingInterface

  // Starts what the drawing needs (a Qt application on a platform without a screen, see
  // cli/ProfilePicture.h), unless a Qt application is already running. ProgramName (argv[0],
  // may be null) is not copied and must outlive Stop. Returns 0 when there was not enough
  // memory, otherwise 1. Call once, then Stop once, on the program's main thread.
  int (*Start)(char* ProgramName);

  // Ends what Start started.
  void (*Stop)(void);

  // Draws Profile into Path (UTF-8), an SVG or PNG picture by its ending, written in full or
  // not at all. On a failure Failure(Context, text) is called once with a line naming Path
  // and the reason. Between Start and Stop, one call at a time, from any thread.
  int (*Save)(const KorvelinProfile* Profile, const char* Path, KorvelinProfileFailure Failure, void* Context);
};

// The drawing's functions, valid for as long as the drawing is loaded. Never null.
const KorvelinProfileDrawing* korvelin_profile_drawing(void);

}  // extern "C"
