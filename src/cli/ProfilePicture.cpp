/*
 * Hands a loaded course to the profile drawing through a table of C functions, which is either
 * opened from a module at run time or linked in. The ProfileDrawing constructor gets the table,
 * starts it and leaves the result in Living, where Save_CourseProfile finds it; so pictures can be
 * saved only while that object lives. A drawing that could not be opened or started does not
 * throw: its reason is kept and returned by each save. Built without the drawing, the same
 * functions only report that it is absent.
 */
#include "cli/ProfilePicture.h"

#ifdef KORVELIN_WITH_PROFILE
#include <mutex>
#include <new>
#include <vector>

#include "cli/ProfileDrawingEntry.h"
#include "profile/ProfileData.h"
#endif
#ifdef KORVELIN_PROFILE_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace korvelin::cli {

#ifdef KORVELIN_WITH_PROFILE

namespace {

struct OpenedDrawing {
  const KorvelinProfileDrawing* Drawing = nullptr;  // null when it could not be loaded or started
  std::string Failure;                              // why not, then
};

// The living ProfileDrawing's; null when there is none.
const OpenedDrawing* Living = nullptr;

#ifdef KORVELIN_PROFILE_MODULE

// The module is looked for beside the program (as in the build folder), then where it is
// installed, found from the program's own path (never from the current folder or the
// environment). The first file there is the one: one that cannot be opened is a failure.
const KorvelinProfileDrawing* Open_Drawing(std::string& Failure) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The link leads to the running program's file, so the module is found whatever folder the
  // program was started from.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    Failure = "the profile drawing is not found: the program's own path is unknown (" + error.message() + ")";
    return nullptr;
  }
  const fs::path beside = program.parent_path() / KORVELIN_PROFILE_MODULE_NAME;
  // Folds ".." in the text of the path alone, so that /usr/bin/../lib/x is tried and reported as
  // /usr/lib/x.
  const fs::path installed =
      (program.parent_path() / KORVELIN_PROFILE_MODULE_FOLDER / KORVELIN_PROFILE_MODULE_NAME).lexically_normal();
  for (const fs::path& place : {beside, installed}) {
    // A place that cannot be examined counts as empty, and the search goes on to the next.
    if (!fs::exists(place, error)) continue;
    // Once loaded, Qt stays until the program ends: it does not take being unloaded well.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions while it loads, so a missing one shows up here with
    // a reason instead of ending the program in the middle of a drawing.
    if (module == nullptr) {
      Failure = std::string("the profile drawing cannot be loaded: ") + dlerror();
      return nullptr;
    }
    using Entry = const KorvelinProfileDrawing* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "korvelin_profile_drawing"));
    if (entry == nullptr) {
      Failure = std::string("the profile drawing cannot be loaded: ") + dlerror();
      return nullptr;
    }
    const KorvelinProfileDrawing* drawing = entry();
    // Compared before Start, Stop or Save is touched, because a module with another number may lay
    // out the structs differently.
    if (drawing->Interface != KorvelinProfileDrawingInterface) {
      Failure = "the profile drawing cannot be loaded: " + place.string() + " belongs to another korvelin-convert";
      return nullptr;
    }
    return drawing;
  }
  Failure =
      "the profile drawing is not installed: neither " + beside.string() + " nor " + installed.string() + " is there";
  return nullptr;
}

#else

// The drawing is linked into the program.
const KorvelinProfileDrawing* Open_Drawing(std::string&) { return korvelin_profile_drawing(); }

#endif

// Copies the points into the plain C struct the drawing takes; the returned vector has to stay
// alive while a profile points into it.
std::vector<KorvelinProfilePoint> Points_Of(const ProfileSeries& Series) {
  std::vector<KorvelinProfilePoint> points;
  points.reserve(Series.size());
  for (const ProfilePoint& point : Series) points.push_back({point.DistanceKm, point.AltitudeMeters});
  return points;
}

// Context is the failure string of Save_CourseProfile. The text is copied, as it lives only for
// the call.
void Keep_Failure(void* Context, const char* Text) { *static_cast<std::string*>(Context) = Text; }

}  // namespace

struct ProfileDrawing::State {
  OpenedDrawing Opened;
};

bool Profile_PicturesAvailable() noexcept { return true; }

// Start answers 0 when memory runs out; Drawing then stays null, which both blocks saving and
// keeps the destructor from calling Stop.
ProfileDrawing::ProfileDrawing(char* ProgramName) : state_(std::make_unique<State>()) {
  OpenedDrawing& opened = state_->Opened;
  const KorvelinProfileDrawing* drawing = Open_Drawing(opened.Failure);
  if (drawing != nullptr) {
    if (drawing->Start(ProgramName) != 0)
      opened.Drawing = drawing;
    else
      opened.Failure = "not enough memory to start the profile drawing";
  }
  // Set even when opening failed, so that a save can tell why. There is a single pointer: a second
  // object would take it over, and the end of either would clear it.
  Living = &opened;
}

ProfileDrawing::~ProfileDrawing() {
  // Cleared before Stop, so that a later save gets a message and does not reach a drawing that has
  // ended.
  Living = nullptr;
  if (state_->Opened.Drawing != nullptr) state_->Opened.Drawing->Stop();
}

// Returns an empty string once the picture is saved and otherwise the failure in words; running
// out of memory is thrown instead.
std::string Save_CourseProfile(const LoadedCourse& Course, const std::string& Path) {
  if (Living == nullptr) return "cannot draw \"" + Path + "\": the profile drawing was not started";
  if (Living->Drawing == nullptr) return "cannot draw \"" + Path + "\": " + Living->Failure;
  const ProfileData data = Build_ProfileData(Course);
  const std::vector<KorvelinProfilePoint> source = Points_Of(data.Source);
  const std::vector<KorvelinProfilePoint> converted = Points_Of(data.Converted);
  std::vector<KorvelinProfileClimb> climbs;
  for (const ProfileClimb& climb : data.Climbs)
    climbs.push_back({climb.Start, climb.Top, climb.StartKm, climb.TopKm, climb.Length, climb.Gain, climb.AverageGrade,
                      climb.SteepestGrade, static_cast<int>(climb.Category)});
  // The profile owns nothing: its pointers lead into data, source, converted and climbs, which
  // must stay unchanged until Save returns. An empty vector may give a null pointer, which the
  // interface allows with a count of 0.
  const KorvelinProfile profile = {data.CourseName.c_str(),
                                   data.DistanceUnit.c_str(),
                                   data.AltitudeUnit.c_str(),
                                   {source.data(), source.size()},
                                   {converted.data(), converted.size()},
                                   data.TotalIncrease,
                                   data.TotalDecrease,
                                   climbs.data(),
                                   climbs.size()};
  std::string failure;
  // Save takes one call at a time, while courses may come from several threads. The data is built
  // before the lock, so only the drawing itself waits its turn.
  static std::mutex drawing;
  const std::lock_guard<std::mutex> one(drawing);
  const int outcome = Living->Drawing->Save(&profile, Path.c_str(), Keep_Failure, &failure);
  // Out of memory crosses the C interface as a number, without a text, and becomes an exception
  // again here.
  if (outcome == KorvelinProfileOutOfMemory) throw std::bad_alloc();
  // Empty means saved to the caller, so a failure that came without words still needs some.
  if (outcome != KorvelinProfileSaved && failure.empty()) return "cannot draw \"" + Path + "\"";
  return failure;
}

#else

// Defined though empty, so that the destructor below sees a complete type.
struct ProfileDrawing::State {};

bool Profile_PicturesAvailable() noexcept { return false; }

ProfileDrawing::ProfileDrawing(char*) {}

ProfileDrawing::~ProfileDrawing() = default;

std::string Save_CourseProfile(const LoadedCourse&, const std::string& Path) {
  return "cannot draw \"" + Path + "\": this program was built without the profile drawing";
}

#endif

}  // namespace korvelin::cli
