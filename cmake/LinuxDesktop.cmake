# What a Linux desktop and its package tools expect beside the two programs: the manual
# pages (made from packaging/*.scd by scdoc), the icon in the common PNG sizes (rendered from
# the SVG by rsvg-convert), the AppStream metainfo, the bash completion of both programs,
# the copyright file and the changelog; and the Debian package CPack makes of the install
# (scripts/package). A missing tool leaves its files out, unless KORVELIN_PACKAGE asks for
# everything the package holds.
option(KORVELIN_PACKAGE "Build everything the Debian package holds (a missing tool is an error)" OFF)
set(KORVELIN_APP_ID "org.korvelin.Korvelin" CACHE STRING "The AppStream id (reverse domain name) of the window")
set(KORVELIN_HOMEPAGE "https://korvelin.org" CACHE STRING
    "The project's web home: the metainfo's link, the screenshots under docs/ there")
set(KORVELIN_CONTACT "Korvelin developers <korvelin@example.org>" CACHE STRING "The package's maintainer")

set(korvelin_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(korvelin_made ${PROJECT_BINARY_DIR}/packaging)
set(korvelin_docdir ${CMAKE_INSTALL_DATADIR}/doc/korvelin)
set(korvelin_desktop_outputs)

function(korvelin_need tool what)
  if(KORVELIN_PACKAGE)
    message(FATAL_ERROR "${tool} is missing: it makes ${what} (scripts/package installs it)")
  endif()
  message(STATUS "${tool} is missing: ${what} are left out")
endfunction()

# The release: the first entry of packaging/changelog (Debian's changelog form), whose
# version must be the project's. The metainfo's release entry is made of it.
file(READ ${korvelin_packaging}/changelog changelog)
if(NOT changelog MATCHES "^korvelin \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with an entry \"korvelin (VERSION) ...\"")
endif()
set(KORVELIN_RELEASE_VERSION ${CMAKE_MATCH_1})
if(NOT KORVELIN_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's first entry is ${KORVELIN_RELEASE_VERSION}, the project is ${PROJECT_VERSION}:"
                      " add an entry for ${PROJECT_VERSION}")
endif()
string(FIND "${changelog}" "\n -- " trailer)
string(SUBSTRING "${changelog}" 0 ${trailer} entry)
string(SUBSTRING "${changelog}" ${trailer} -1 rest)
if(NOT rest MATCHES "^\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the first entry's trailer line has no date")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
set(KORVELIN_RELEASE_DATE ${CMAKE_MATCH_3})
foreach(part month day)
  if(${part} LESS 10)
    set(${part} 0${${part}})
  endif()
  string(APPEND KORVELIN_RELEASE_DATE -${${part}})
endforeach()
# Its items, "  * ..." with continuation lines, as list items.
# (string(REGEX REPLACE) would match "^" again after each replacement.)
string(FIND "${entry}" "\n" first_end)
string(SUBSTRING "${entry}" ${first_end} -1 notes)
string(REPLACE "&" "&amp;" notes "${notes}")
string(REPLACE "<" "&lt;" notes "${notes}")
string(REPLACE ">" "&gt;" notes "${notes}")
string(REGEX REPLACE "\n    +" " " notes "${notes}")
string(REGEX REPLACE "  \\* ([^\n]*)" "<li>\\1</li>" notes "${notes}")
string(STRIP "${notes}" notes)
string(REGEX REPLACE "\n+" "\n          " notes "${notes}")
set(KORVELIN_RELEASE_NOTES "          ${notes}\n")

# The metainfo, named by its id.
set(metainfo ${korvelin_made}/${KORVELIN_APP_ID}.metainfo.xml)
configure_file(${korvelin_packaging}/korvelin.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages, compressed as the manual's folders keep them.
find_program(KORVELIN_SCDOC scdoc)
if(KORVELIN_SCDOC)
  foreach(page korvelin korvelin-convert)
    set(source ${korvelin_packaging}/${page}.1.scd)
    if(EXISTS ${source}.in)
      configure_file(${source}.in ${korvelin_made}/${page}.1.scd @ONLY)
      set(source ${korvelin_made}/${page}.1.scd)
    endif()
    add_custom_command(OUTPUT ${korvelin_made}/${page}.1.gz
                       COMMAND ${CMAKE_COMMAND} -DSCDOC=${KORVELIN_SCDOC} -DINPUT=${source}
                               -DOUTPUT=${korvelin_made}/${page}.1.gz -P ${PROJECT_SOURCE_DIR}/cmake/BuildDocument.cmake
                       DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/BuildDocument.cmake
                       COMMENT "Manual page ${page}(1)")
    list(APPEND korvelin_desktop_outputs ${korvelin_made}/${page}.1.gz)
    install(FILES ${korvelin_made}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  korvelin_need(scdoc "the manual pages")
endif()

# The icon: the SVG is installed with the window; these are its PNG renderings.
find_program(KORVELIN_RSVG_CONVERT rsvg-convert)
if(KORVELIN_RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${korvelin_made}/icons/${size}x${size}/korvelin.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${korvelin_made}/icons/${size}x${size}
                       COMMAND ${KORVELIN_RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
                               ${PROJECT_SOURCE_DIR}/src/window/resources/korvelin.svg
                       DEPENDS ${PROJECT_SOURCE_DIR}/src/window/resources/korvelin.svg
                       COMMENT "Icon ${size}x${size}")
    list(APPEND korvelin_desktop_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  korvelin_need(rsvg-convert "the icon's PNG sizes")
endif()

# The changelog, compressed as Debian keeps it, and the copyright file.
add_custom_command(OUTPUT ${korvelin_made}/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -DINPUT=${korvelin_packaging}/changelog -DOUTPUT=${korvelin_made}/changelog.gz
                           -P ${PROJECT_SOURCE_DIR}/cmake/BuildDocument.cmake
                   DEPENDS ${korvelin_packaging}/changelog ${PROJECT_SOURCE_DIR}/cmake/BuildDocument.cmake
                   COMMENT "Compressed changelog")
list(APPEND korvelin_desktop_outputs ${korvelin_made}/changelog.gz)
install(FILES ${korvelin_made}/changelog.gz ${korvelin_packaging}/copyright DESTINATION ${korvelin_docdir})

# The completions, where bash-completion loads them on demand: a file named as the program.
foreach(program korvelin korvelin-convert)
  install(FILES ${korvelin_packaging}/${program}.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME ${program})
endforeach()

add_custom_target(korvelin_desktop_files ALL DEPENDS ${korvelin_desktop_outputs})

# The Debian package: cpack -G DEB in the build folder (scripts/package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KORVELIN_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cycling course converter for Garmin devices")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Korvelin makes a planned ride a course that a Garmin device follows well: it\n"
    "fills in track points so that none lies 50 m or more from the next, smooths\n"
    "the climbs, mends times that run backwards and keeps every turn cue in its\n"
    "place. It reads Training Center courses (.crs, .tcx), GPX routes and tracks\n"
    "and FIT courses and activities (.fit), and writes the converted course next\n"
    "to them, as a Training Center or a FIT course, or sends it straight to a\n"
    "connected Garmin unit, where and in the format the unit asks for.\n"
    "\n"
    "The window, korvelin, shows the course on a map with its altitude profile\n"
    "and course points, in kilometres or miles, in English or German (chosen in\n"
    "its settings). The command line, korvelin-convert, converts many files at\n"
    "once, with a summary as text or JSON and a report of the run.\n"
    "\n"
    "Korvelin is free software under the GNU GPL, version 3 or later.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVELIN_HOMEPAGE})
# The shared libraries' packages as dpkg-shlibdeps finds them in the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opening folders and workbooks goes through xdg-open; Garmin Training Center through Wine.
# Qt's own texts in German (the file dialog, the dialogs' buttons) come from Qt's translations
# (qtbase_de): recommended, not required, as the window works without them, with those
# texts in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS wine)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
