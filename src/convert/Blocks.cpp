/*
 * Lists the lines on which track point blocks open, by testing each line first against the usual
 * spelling and then by search.
 */
#include "convert/Blocks.h"

#include <cstring>
#include <string_view>

#include "course/TagAccess.h"

namespace korvelin {

bool Opens_TrackPoint(const std::string& Line) noexcept {
  constexpr std::string_view written = "          <Trackpoint>";
  if (Line.size() == written.size() && std::memcmp(Line.data(), written.data(), written.size()) == 0)
    return true;
  return Contains_NoCase(Line, "<Trackpoint>");
}

std::vector<std::size_t> Find_TrackPointBlocks(const LineList& Lines) {
  std::vector<std::size_t> starts;
  // Room for one block in nine lines; more blocks only cost a reallocation.
  starts.reserve(Lines.size() / 9 + 1);
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (Opens_TrackPoint(Lines[i])) starts.push_back(i);
  return starts;
}

}  // namespace korvelin
