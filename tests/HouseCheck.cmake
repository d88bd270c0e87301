# Checks that each part of src/ includes only what it may (docs/architecture.md): run as
# cmake -DSOURCE_DIR=<checkout> -P HouseCheck.cmake; fails naming every include out of place.
#   course/           the standard library and the system only
#   format/           course/, and no Qt
#   convert/          course/ and format/, and no Qt
#   export/           course/ (and convert/ and format/ for what it is given), no Qt
#   profile/ data     no Qt and no window/ (ProfileRender draws with Qt Gui)
#   cli/              anything but window/, and Qt only in the profile drawing behind its
#                     entry point (ProfileDrawingEntry.cpp: on Linux a module loaded only
#                     for --profile, so that the program itself links no Qt)
set(faults "")
# forbid(PART PATTERN WHY [EXCEPT]): no include matching PATTERN in PART, but in the files
# whose names match the regular expression EXCEPT.
function(forbid part pattern why)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${part}/*.h" "${SOURCE_DIR}/src/${part}/*.cpp")
  foreach(file IN LISTS files)
    if(part STREQUAL "profile" AND file MATCHES "ProfileRender")
      continue()
    endif()
    if(ARGC GREATER 3 AND file MATCHES "${ARGV3}")
      continue()
    endif()
    file(STRINGS "${file}" hits REGEX "${pattern}")
    foreach(hit IN LISTS hits)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(APPEND faults "  ${name}: ${hit} (${why})\n")
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(qt "^#include [<\"]Q")
set(window "^#include \"window/")
forbid(course "^#include \"(format|convert|export|profile|cli|window)/" "the course model depends on nothing above it")
forbid(format "^#include \"(convert|export|profile|cli|window)/" "a format knows only the course model")
forbid(convert "^#include \"(export|profile|cli|window)/" "the steps know the model and the formats only")
foreach(part course format convert export profile)
  forbid(${part} "${qt}" "the core has no Qt")
endforeach()
forbid(cli "${qt}" "korvelin-convert draws with Qt only in its profile drawing module" "/ProfileDrawingEntry\\.cpp$")
foreach(part course format convert export profile cli)
  forbid(${part} "${window}" "only the window includes the window")
endforeach()

if(faults)
  message(FATAL_ERROR "Includes out of place:\n${faults}")
endif()
message(STATUS "Every part includes only what it may.")
