// The altitude profile picture of korvelin-convert --profile. The drawing is Qt's and is
// there only when the program was built with the window; this header needs no Qt, so that
// the rest of the command line builds without it. On Linux the drawing is a module of its
// own (cli/ProfileDrawingEntry.h), loaded only when a ProfileDrawing is made.
#pragma once

#include <memory>
#include <string>

#include "convert/Load.h"

namespace korvelin::cli {

// True when this program can draw profiles.
bool Profile_PicturesAvailable() noexcept;

// Keeps what the drawing needs (a Qt application on the "offscreen" platform, on Windows
// "minimal:enable_fonts", unless QT_QPA_PLATFORM names another) for as long as it lives. Create one, before the first
// Save_CourseProfile, only when a profile is asked for; at most one at a time, on the main
// thread. On Linux it loads the module korvelin-profile-picture, from beside the program or
// from its installed place (LIBDIR/korvelin) as found from the program's own path; when that
// fails, the reason (the loader's) is kept and each Save_CourseProfile returns it. Does
// nothing when Profile_PicturesAvailable() is false.
class ProfileDrawing {
 public:
  // ProgramName: argv[0]; not copied, it must outlive this object.
  explicit ProfileDrawing(char* ProgramName);
  ~ProfileDrawing();
  ProfileDrawing(const ProfileDrawing&) = delete;
  ProfileDrawing& operator=(const ProfileDrawing&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Draws the profile of the loaded Course into Path, an SVG or PNG picture by its ending,
// replacing an existing file; the file is written in full or not at all. Path is UTF-8, as
// the core's paths on Windows and Qt's file names elsewhere are. Returns the empty text on success, otherwise one line
// in words naming Path and the reason (also when the drawing could not be loaded). Throws
// std::bad_alloc when memory runs out. Needs a living ProfileDrawing; one picture is drawn at
// a time, whichever thread asks.
std::string Save_CourseProfile(const LoadedCourse& Course, const std::string& Path);

}  // namespace korvelin::cli
