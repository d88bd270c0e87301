// Errors name the line of the file as its user sees it, whatever the file's encoding (UTF-8
// with or without a byte order mark, UTF-16 little or big endian, UTF-32) and line ends (LF,
// CR LF, a lone CR), laid out by us or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/CourseError.h"
#include "support/CourseBuilder.h"

namespace korvelin {
namespace {

using test::CourseBuilder;
using test::TextEncoding;

// A course whose third point has an altitude that is not a number.
LineList Broken_Course() {
  CourseBuilder course;
  course.Name("Lines").Lap({"20", "100"});
  for (int k = 0; k < 5; ++k)
    course.Point({"2024-05-01T10:00:" + std::to_string(10 + k * 5) + "Z", "47." + std::to_string(100 + k), "8.5",
                  k == 2 ? "40x" : "400", std::to_string(k * 25)});
  return course.Lines();
}

// The 1-based line of Lines that holds Text.
long long Line_Holding(const LineList& Lines, std::string_view Text) {
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i].find(Text) != std::string::npos) return static_cast<long long>(i) + 1;
  ADD_FAILURE() << "no line holds " << Text;
  return 0;
}

// Shapes of the same course: as it is, one line holding two elements, the track on one line.
struct Shape {
  const char* What;
  LineList Lines;
};

std::vector<Shape> Shapes() {
  const LineList plain = Broken_Course();
  LineList joined = plain;  // the lap's time and distance on one line, before the fault
  const long long lap = Line_Holding(joined, "<TotalTimeSeconds>");
  joined[lap - 1] += joined[lap];
  joined.erase(joined.begin() + lap);
  LineList track;  // everything from <Track> to </Track> on one line
  const long long first = Line_Holding(plain, "<Track>"), last = Line_Holding(plain, "</Track>");
  for (long long i = 0; i < static_cast<long long>(plain.size()); ++i) {
    if (i >= first && i < last)
      track.back() += plain[i];
    else
      track.push_back(plain[i]);
  }
  return {{"laid out one element per line", plain},
          {"one line holding two elements", joined},
          {"the track on one line", track}};
}

TEST(LineNumbers, AnErrorNamesTheLineOfTheFileInEveryEncodingAndLineEnd) {
  const struct {
    const char* What;
    TextEncoding Encoding;
  } encodings[] = {
      {"UTF-8", TextEncoding::Utf8},
      {"UTF-8 with a byte order mark", TextEncoding::Utf8WithMark},
      {"UTF-16 LE", TextEncoding::Utf16Le},
      {"UTF-16 BE", TextEncoding::Utf16Be},
      {"UTF-16 LE without a byte order mark", TextEncoding::Utf16LeWithoutMark},
      {"UTF-32 LE", TextEncoding::Utf32Le},
  };
  const struct {
    const char* What;
    const char* End;
  } ends[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"lone CR", "\r"}};
  for (const Shape& shape : Shapes()) {
    const long long expected = Line_Holding(shape.Lines, "40x");
    for (const auto& encoding : encodings) {
      for (const auto& end : ends) {
        SCOPED_TRACE(std::string(shape.What) + ", " + encoding.What + ", " + end.What);
        std::string text;
        for (const std::string& line : shape.Lines) text.append(line).append(end.End);
        NullServices services;
        const LoadedCourse loaded = Load_CourseBytes(test::Encoded(text, encoding.Encoding), "Lines.crs", services);
        ASSERT_FALSE(loaded.Loaded());
        EXPECT_EQ(loaded.Refusal->line(), expected) << loaded.Refusal->what();
        EXPECT_NE(std::string(loaded.Refusal->what()).find("\"40x\""), std::string::npos) << loaded.Refusal->what();
      }
    }
  }
}

// A wide file that is not well-formed names the line where the parser stopped, as its UTF-8
// twin does.
TEST(LineNumbers, AWideFileThatIsNotWellFormedNamesTheParsersLine) {
  LineList lines = Broken_Course();
  const long long broken = Line_Holding(lines, "<Intensity>");
  lines[broken - 1] = "        <Intensity>Active</Intensityy>";
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\n");
  for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be, TextEncoding::Utf32Le}) {
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(test::Encoded(text, encoding), "Broken.crs", services);
    ASSERT_FALSE(loaded.Loaded());
    EXPECT_EQ(loaded.Refusal->line(), broken) << loaded.Refusal->what();
  }
}

}  // namespace
}  // namespace korvelin
