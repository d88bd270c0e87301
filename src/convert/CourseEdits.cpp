/*
 * Records line edits and makes them in one walk over the text. Insert_After, Replace and Remove
 * only store what is asked; Apply sorts copies of the three lists and moves a cursor through each
 * as the lines go by, so the stored edits can be applied again. Line numbers mean those of the
 * unedited text, whatever else is recorded.
 */
#include "convert/CourseEdits.h"

#include <algorithm>

namespace korvelin {

void CourseEdits::Insert_After(std::size_t Line, std::string Text) { inserted_.emplace_back(Line, std::move(Text)); }

void CourseEdits::Replace(std::size_t Line, std::string Text) { replaced_.emplace_back(Line, std::move(Text)); }

void CourseEdits::Remove(std::size_t First, std::size_t Last) { removed_.emplace_back(First, Last); }

CourseText CourseEdits::Apply(const CourseText& Text, std::vector<std::size_t>* Origins) const {
  auto inserted = inserted_;
  // Stable, so that edits of one line stay in the order of the calls.
  std::stable_sort(inserted.begin(), inserted.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  auto replaced = replaced_;
  std::stable_sort(replaced.begin(), replaced.end(), [](const auto& A, const auto& B) { return A.first < B.first; });

  std::string bytes;
  bytes.reserve(Text.Bytes().size() + Text.Line_Count() + 64 * inserted.size());
  if (Origins != nullptr) {
    Origins->clear();
    Origins->reserve(Text.Line_Count() + inserted.size());
  }
  auto removed = removed_;
  std::sort(removed.begin(), removed.end());
  std::size_t nextInsert = 0, nextReplace = 0, nextRemove = 0;
  for (std::size_t i = 0; i < Text.Line_Count(); ++i) {
    while (nextRemove < removed.size() && removed[nextRemove].second < i) ++nextRemove;
    // The cursors must move past the edits of a removed line: they match by equality, so one left
    // behind would block every later edit.
    if (nextRemove < removed.size() && removed[nextRemove].first <= i) {
      while (nextReplace < replaced.size() && replaced[nextReplace].first == i) ++nextReplace;
      while (nextInsert < inserted.size() && inserted[nextInsert].first == i) ++nextInsert;
      continue;
    }
    std::string_view line = Text.Line(i);
    // The last of several replacements of one line counts.
    while (nextReplace < replaced.size() && replaced[nextReplace].first == i) line = replaced[nextReplace++].second;
    bytes.append(line).append("\r\n");
    if (Origins != nullptr) Origins->push_back(i);
    for (; nextInsert < inserted.size() && inserted[nextInsert].first == i; ++nextInsert) {
      bytes.append(inserted[nextInsert].second).append("\r\n");
      if (Origins != nullptr) Origins->push_back(i);
    }
  }
  return CourseText(std::move(bytes));
}

std::string_view Indentation_Of(std::string_view Line) noexcept {
  // On a line of blanks alone the search gives npos, and the minimum makes that the whole line.
  return Line.substr(0, std::min(Line.find_first_not_of(" \t"), Line.size()));
}

}  // namespace korvelin
