#include "convert/Load.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "convert/ActivityCourse.h"
#include "convert/Analysis.h"
#include "convert/ClimbPoints.h"
#include "convert/CourseShape.h"
#include "convert/Prepare.h"
#include "convert/RouteCourse.h"
#include "convert/SourceTimes.h"
#include "convert/TrainingCenterForms.h"
#include "convert/TurnCues.h"
#include "course/TagAccess.h"
#include "course/ValuedBlocks.h"
#include "course/Values.h"
#include "format/FileKind.h"
#include "format/fit/FitReader.h"
#include "format/gpx/GpxFile.h"
#include "format/tcx/Layout.h"

namespace korvelin {
namespace {

// "<Why>: not a course to convert", Why an id of the list.
CourseError Not_ACourse(MessageId Why) {
  return CourseError(0, Message(MessageId::ReasonNotACourse, {Message(Why, {})}));
}

bool Is_Blank(std::string_view Bytes) noexcept {
  if (Bytes.starts_with("\xEF\xBB\xBF")) Bytes.remove_prefix(3);
  return Bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Binary data rather than text: a NUL byte, or more than one byte in twenty a control
// character other than tab and line ends, in its first 64 KiB.
bool Is_Binary(std::string_view Bytes) noexcept {
  const std::string_view head = Bytes.substr(0, 1 << 16);
  std::size_t control = 0;
  for (const char c : head) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) return true;
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7f) ++control;
  }
  return control * 20 > head.size();
}

// A Training Center or GPX file holding a character XML does not allow is refused at the
// first one, before anything is read of it. The bytes of a FIT file, or of UTF-16 or UTF-32
// text, are no such characters; binary data without a track point stays "is not text".
void Refuse_ForbiddenInFile(const CourseText& Text) {
  std::optional<CourseError> error = Forbidden_CharacterRefusal(Text);
  if (!error) return;
  const std::string_view bytes = Text.Bytes();
  if (Identify_FileKind(bytes) == FileKind::Fit || Is_WideText(bytes)) return;
  if (Is_Binary(bytes) && Count_TrackPoints(Text) == 0 && !Is_GpxDocument(bytes)) return;
  throw *error;
}

// The load of Path refused for Error.
LoadedCourse Refused(const std::string& Path, const CourseError& Error) {
  LoadedCourse refused;
  refused.CoursePath = Path;
  refused.Refusal = Error.Of_File(Path);
  return refused;
}

// Why a file that gave no track point with a position is not a course; Text is the file as
// read, or laid out (when it was a document, neither empty nor binary).
CourseError Refusal_Of(const CourseText& Text, const CourseLayout& Layout) {
  // UTF-16 or UTF-32 text that the parser refuses: its complaint, not "is not text".
  if (Layout.ParserError && Is_WideText(Text.Bytes())) return *Layout.ParserError;
  if (Layout.Result != CourseLayout::Outcome::LaidOut) {
    if (Is_Blank(Text.Bytes())) return Not_ACourse(MessageId::ReasonIsEmpty);
    if (Is_Binary(Text.Bytes())) return Not_ACourse(MessageId::ReasonIsNotText);
  }
  if (!Contains_NoCase(Text.Bytes(), "<TrainingCenterDatabase"))
    return Not_ACourse(MessageId::ReasonIsNotTrainingCenterXml);
  if (Layout.ParserError) return *Layout.ParserError;
  return Not_ACourse(MessageId::ReasonHasNoPositionedTrackPoint);
}

// The course as a load works on it, and what laying it out came to.
struct Loading {
  PreparedCourse Course;
  TrackPointTableFacts Facts;
  // What laying out the course came to, once it was looked at.
  CourseLayout Layout;
  // Why the lines as they stand could not be read, while they are the lines used.
  std::optional<CourseError> PlainFailure;
  // The file is binary (FIT): a fault names no line of it.
  bool Lineless = false;
  // The course was made from a route: its closing lines are ours, and every block is smoothed.
  bool FromRoute = false;
  // Its blocks are held as values (a FIT file's), the table made with the text.
  bool Valued = false;

  bool Laid_Out() const noexcept { return Layout.Result == CourseLayout::Outcome::LaidOut; }
};

// A GPX or FIT file is first made into a course, which goes on as any course; its notes come
// first. A GPX course's lines are named by the GPX lines they come from; a FIT file, being
// no text, names none (Lineless).
void Make_CourseOfRoute(Loading& Load, LoadedCourse& Loaded, Services& Services, const LoadOptions& Options) {
  const FileKind kind = Identify_FileKind(Load.Course.Text->Bytes());
  Loaded.Kind = kind;
  if (kind != FileKind::Gpx && kind != FileKind::Fit) return;
  Load.Lineless = kind == FileKind::Fit;
  RouteCourse route;
  {
    RouteFile file = Load.Lineless ? Read_FitFile(Load.Course.Text->Bytes(), Options.Salvage)
                                   : Read_GpxFile(Load.Course.Text->Bytes());
    if (file.CutShort) {
      Loaded.Salvageable = true;
      throw CourseError(0, *file.CutShort);
    }
    // The FIT file's values are all read: its bytes (or its mapping) go before the course is made.
    if (Load.Lineless) Load.Course.Text.reset();
    route = Make_RouteCourse(file, Loaded.CoursePath, Options);
  }  // and the route's values before the course's lines are found
  if (route.Text.Size == 0) throw Not_ACourse(MessageId::ReasonHasNoPositionedTrackPoint);
  Load.Course.Text = std::make_shared<const CourseText>(std::move(route.Text), &Services);
  if (!Load.Lineless) Load.Course.Origins = std::move(route.Origins);
  // A FIT file's blocks come as values: there are no lines of them to read.
  if (!route.Table.empty()) {
    Load.Course.Table = std::move(route.Table);
    Load.Facts.TrackPointLines = static_cast<std::int32_t>(Load.Course.Table.size());
    Load.Valued = true;
  }
  Loaded.Notes = std::move(route.Notes);
  Load.FromRoute = true;
}

// The lines as they stand first: nearly every course is laid out already, and the walk that
// finds its blocks tells so on the way. The layout is looked at only when a line holds more
// than one element, when the text is UTF-16 or UTF-32, or when the lines fail to read (then
// with the quick look at each line first).
void Read_LinesAsTheyStand(Loading& Load, Services& Services) {
  if (Load.Valued) return;
  const CourseText& text = *Load.Course.Text;
  if (Is_WideText(text.Bytes())) {
    Load.Layout = Lay_OutCourse(text.Bytes());
    return;
  }
  try {
    Load.Course.Table = Read_TrackPointTable(text, Services, &Load.Facts);
    if (!Load.Facts.AllSimple) Load.Layout = Lay_OutCourse(text.Bytes());
  } catch (const CourseError& error) {
    Load.PlainFailure = error;
    Load.Layout = Lay_OutCourse(text);
  }
}

// When the course was laid out: its new lines, named by the lines of the file they come from.
void Use_Layout(Loading& Load, LoadedCourse& Loaded) {
  if (!Load.Laid_Out()) return;
  PreparedCourse& course = Load.Course;
  course.Text = std::make_shared<const CourseText>(std::move(Load.Layout.Text));
  std::vector<std::size_t> origins;
  origins.reserve(Load.Layout.SourceLines.size());
  for (const long long line : Load.Layout.SourceLines)
    origins.push_back(static_cast<std::size_t>(course.File_Line(line) - 1));
  course.Origins = std::move(origins);
  std::vector<long long>().swap(Load.Layout.SourceLines);
  Loaded.Notes.emplace_back(Message(Load.Layout.Reencoded ? MessageId::NoteConvertedUTF8LaidOutOne
                                                          : MessageId::NoteLayoutReformattedOneElementPerLine,
                                    {}));
  Load.PlainFailure.reset();
  course.Table.clear();
}

// A recorded activity is made into a course, which goes on from here; its lines are named by
// the lines of the file they come from.
void Make_CourseOfActivity(Loading& Load, LoadedCourse& Loaded, Services& Services) {
  PreparedCourse& course = Load.Course;
  std::optional<ActivityCourse> made = Make_ActivityCourse(*course.Text, course.Table, Loaded.CoursePath);
  if (!made) return;
  if (!course.Origins.empty())
    for (std::size_t& origin : made->Origins) origin = course.Origins[origin];
  course.Text = std::make_shared<const CourseText>(std::string_view(made->Text), &Services);
  course.Origins = std::move(made->Origins);
  course.Table = Read_TrackPointTable(*course.Text, Services, &Load.Facts);
  Loaded.Notes.push_back(std::move(made->Note));
}

// Turn cues from the converted track's shape, noted.
void Make_TurnCues(LoadedCourse& Loaded, const std::vector<TurnCue>& Turns, double LeadMetres,
                   const std::vector<std::string>& Names) {
  const TurnCueOutcome outcome = Add_TurnCues(Loaded.Converted, Turns, LeadMetres, Names);
  if (outcome.OwnCues)
    Loaded.Notes.emplace_back(Message(MessageId::NoteTurnCuesNotMadeOwnCues, {}));
  else if (outcome.NotOneCourse)
    Loaded.Notes.emplace_back(Message(MessageId::NoteTurnCuesNotMadeNotOneCourse, {}));
  else
    Loaded.Notes.emplace_back(Counted(outcome.Made, MessageId::NoteOneTurnCueMade, MessageId::NoteManyTurnCuesMade));
}

// Reads the blocks of a laid out course, prepares and converts it (an activity made a course
// first). A failure names the line
// of the file; lines that could not be laid out and cannot be read as they stand either are
// refused with the parser's complaint, which says best what is wrong with the file.
void Convert_Course(Loading& Load, LoadedCourse& Loaded, Services& Services, const LoadOptions& Options) {
  PreparedCourse& course = Load.Course;
  try {
    if (Load.PlainFailure) throw *Load.PlainFailure;
    if (Load.Laid_Out()) course.Table = Read_TrackPointTable(*course.Text, Services, &Load.Facts);
    Make_CourseOfActivity(Load, Loaded, Services);
    const std::size_t blocks = course.Table.size();
    // A route took its heights from the tiles as it was made.
    std::vector<Note> notes = Prepare_Course(course, Services, Load.FromRoute ? TerrainChoice() : Options.Terrain);
    Loaded.Notes.insert(Loaded.Notes.end(), notes.begin(), notes.end());
    // Spikes left out: the course counts the lines it holds now.
    if (course.Table.size() != blocks) Load.Facts.TrackPointLines = Count_TrackPoints(*course.Text);
    if (Has_NoLength(course.Table)) throw Not_ACourse(MessageId::ReasonHasNoLength);
    const bool convertedBefore = Was_ConvertedBefore(course.Table);
    if (convertedBefore) Loaded.Notes.emplace_back(Message(MessageId::NoteConvertedBeforeKeptAsTheyAre, {}));
    // A route's times are made sound already; a course's that are no times of a ride are
    // taken as none, for the conversion only: the course as read keeps them.
    std::optional<TrackPointTable> timed =
        Load.FromRoute ? std::nullopt : Times_TakenAsNone(course, Loaded.TimePace, Loaded.Notes);
    // The figures of the course as read, while its table is there.
    Loaded.SourceFigures = Source_Figures(*course.Text, course.Table, Load.Facts.TrackPointLines);
    // A caller that keeps no table has it let go by the conversion: the one it reads (a
    // mended copy, the course's own then going at once) gives its memory back as it is read.
    TrackPointTable* consumed = nullptr;
    if (Options.LetTableGo) {
      if (timed) TrackPointTable().swap(course.Table);
      consumed = timed ? &*timed : &course.Table;
    }
    if (Options.Climbs) Loaded.Climbs.emplace();
    std::vector<TurnCue> turns;
    const auto analyse = [&](auto&& Table) {
      return Run_CourseAnalysis(course.Text, std::forward<decltype(Table)>(Table), Services, Loaded.Totals,
                                &Loaded.Notes, Loaded.TimePace,
                                Load.FromRoute ? SmoothedBlocks::All : SmoothedBlocks::BeforeTheLastTenLines,
                                convertedBefore ? RepeatedPoints::AlreadyThere : RepeatedPoints::Written,
                                Loaded.Climbs ? &*Loaded.Climbs : nullptr, Options.TurnCues ? &turns : nullptr);
    };
    const TrackPointTable& kept = timed ? *timed : course.Table;
    Loaded.Converted = consumed != nullptr ? analyse(std::move(*consumed)) : analyse(kept);
    if (Options.TurnCues) Make_TurnCues(Loaded, turns, Options.CueLeadMetres, Options.TurnCueNames);
  } catch (const CourseError& error) {
    if (Load.Layout.ParserError) throw *Load.Layout.ParserError;
    throw error.At_Line(Load.Lineless ? 0 : course.File_Line(error.line()));
  }
}

// The loaded course, or the refusal of a file that gave no track point with a position.
void Finish_Load(Loading& Load, LoadedCourse& Loaded) {
  if (Loaded.Converted.Block_Count() == 0) throw Refusal_Of(*Load.Course.Text, Load.Layout);
  if (Load.Layout.ParserError)
    Loaded.Notes.insert(Loaded.Notes.begin(),
                        Message(MessageId::NoteNotLaidOutReadLineLine,
                                {Load.Layout.ParserError->line() > 0
                                     ? Message(MessageId::ReasonLine, {Figure(Load.Layout.ParserError->line()),
                                                                       Load.Layout.ParserError->reason_message()})
                                     : Load.Layout.ParserError->reason_message()}));
  Loaded.Course = std::move(Load.Course.Text);
  Loaded.TrackPoints = std::move(Load.Course.Table);
  Loaded.TrackPointCount = Load.Facts.TrackPointLines;
}

// The course points of the converted course's climbs, for a load that found them.
void Mark_Climbs(LoadedCourse& Loaded) {
  if (!Loaded.Climbs) return;
  const ClimbPointCounts counts = Add_ClimbPoints(Loaded.Converted, *Loaded.Climbs);
  if (counts.Made > 0)
    Loaded.Notes.emplace_back(Counted(counts.Made, MessageId::NoteClimbPointMade1, MessageId::NoteClimbPointsMade));
  if (counts.Typed > 0)
    Loaded.Notes.emplace_back(Counted(counts.Typed, MessageId::NoteClimbType1Given, MessageId::NoteClimbTypesGiven));
  if (!counts.Placed) Loaded.Notes.emplace_back(Message(MessageId::NoteNoClimbPointPlace, {}));
}

// The load of a course whose bytes are read: everything after reading the file.
LoadedCourse Load_Text(SharedCourseText Text, const std::string& Path, Services& Services, const LoadOptions& Options) {
  LoadedCourse loaded;
  loaded.CoursePath = Path;
  try {
    if (Options.SpeedKmh && !(*Options.SpeedKmh > 0 && *Options.SpeedKmh <= MaxRouteSpeedKmh))
      throw CourseError(0, Message(MessageId::ReasonRouteSpeed,
                                   {Figure(Write_Number(MaxRouteSpeedKmh)), Figure(Write_Number(*Options.SpeedKmh))}));
    if (!(Options.CueLeadMetres >= 0) || !std::isfinite(Options.CueLeadMetres))
      throw CourseError(0, Message(MessageId::ReasonTurnCueLead, {Figure(Write_Number(Options.CueLeadMetres))}));
    loaded.TimePace = Time_Pace(Options);
    Loading load;
    load.Course.Text = std::move(Text);
    Refuse_ForbiddenInFile(*load.Course.Text);
    Make_CourseOfRoute(load, loaded, Services, Options);
    Read_LinesAsTheyStand(load, Services);
    Use_Layout(load, loaded);
    Convert_Course(load, loaded, Services, Options);
    Mark_Climbs(loaded);
    // Once every course point is in and typed: the Training Center output's forms of them.
    Use_TrainingCenterForms(loaded.Converted);
    Finish_Load(load, loaded);
  } catch (const CourseError& error) {
    LoadedCourse refused = Refused(Path, error);
    refused.Kind = loaded.Kind;
    refused.Salvageable = loaded.Salvageable;
    return refused;
  }
  return loaded;
}

}  // namespace

double Time_Pace(const LoadOptions& Options) noexcept {
  return Options.SpeedKmh ? 3.6 / *Options.SpeedKmh / 86400 : PaceDaysPerMeter;
}

SharedCourseText Course_WithBlockLines(const LoadedCourse& Course) {
  if (!Holds_ValuedBlocks(Course.TrackPoints)) return Course.Course;
  return std::make_shared<const CourseText>(With_BlockLines(*Course.Course, Course.TrackPoints));
}

LoadedCourse Load_CourseBytes(std::string Bytes, const std::string& Path, Services& Services,
                              const LoadOptions& Options) {
  return Load_Text(std::make_shared<const CourseText>(std::string_view(Bytes), &Services), Path, Services, Options);
}

LoadedCourse Load_Course(const std::string& Path, Services& Services, const LoadOptions& Options) {
  ByteBuffer bytes;
  try {
    bytes = Read_FileBytes(Path, Options.MapFile);
  } catch (const CourseError& error) {
    return Refused(Path, error);
  }
  return Load_Text(std::make_shared<const CourseText>(std::move(bytes), &Services), Path, Services, Options);
}

}  // namespace korvelin
