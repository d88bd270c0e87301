// Finding XML elements by their local names with pugixml, for the formats whose files may
// put their elements in a namespace under any prefix or none (GPX, a Garmin unit's
// GarminDevice.xml): one way to match a name and to trim an element's text.
#pragma once

#include <cstddef>
#include <string_view>

#include <pugixml.hpp>

namespace korvelin {

// The name of an element without its prefix ("g:Device" gives "Device").
[[nodiscard]] inline std::string_view Local_Name(const char* Name) noexcept {
  const std::string_view name(Name);
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// True when Node is an element whose local name is Name (case counts).
[[nodiscard]] inline bool Is_Named(const pugi::xml_node& Node, std::string_view Name) noexcept {
  return Node.type() == pugi::node_element && Local_Name(Node.name()) == Name;
}

// The first child element of Node named Name (Is_Named), or an empty node (also for an
// empty Node).
[[nodiscard]] inline pugi::xml_node Child(const pugi::xml_node& Node, std::string_view Name) noexcept {
  for (const pugi::xml_node& child : Node.children())
    if (Is_Named(child, Name)) return child;
  return pugi::xml_node();
}

// Text without the blanks (space, tab, CR, LF) before and after it.
[[nodiscard]] inline std::string_view Trimmed(std::string_view Text) noexcept {
  const std::size_t first = Text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return Text.substr(first, Text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace korvelin
