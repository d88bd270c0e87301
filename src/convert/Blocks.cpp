#include "convert/Blocks.h"

#include "course/TagAccess.h"

namespace korvelin {

std::vector<std::size_t> Find_TrackPointBlocks(const LineList& Lines) {
  std::vector<std::size_t> starts;
  starts.reserve(Lines.size() / 9 + 1);
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (Contains_NoCase(Lines[i], "<Trackpoint>")) starts.push_back(i);
  return starts;
}

}  // namespace korvelin
