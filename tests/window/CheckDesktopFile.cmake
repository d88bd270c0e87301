cmake_policy(SET CMP0057 NEW)
# Checks korvelin.desktop with desktop-file-validate (any output is a fault: it prints only
# errors, warnings and hints), that it hands the file to the program, then builds a MIME
# database from korvelin-mime.xml alone and checks that it knows every Training Center type
# the desktop file declares, with its file endings; GPX is the system database's own.
execute_process(COMMAND ${VALIDATE} ${RESOURCES}/korvelin.desktop OUTPUT_VARIABLE said ERROR_VARIABLE said
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "korvelin.desktop does not validate:\n${said}")
endif()

# The database goes where XDG_DATA_HOME says (or the tool adds a note that it is not searched).
file(REMOVE_RECURSE ${WORK})
set(database ${WORK}/mime)
file(MAKE_DIRECTORY ${database}/packages)
file(COPY_FILE ${RESOURCES}/korvelin-mime.xml ${database}/packages/korvelin.xml)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK} ${UPDATE} ${database} ERROR_VARIABLE said
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "update-mime-database refused korvelin-mime.xml:\n${said}")
endif()
file(READ ${database}/globs2 globs)
file(STRINGS ${RESOURCES}/korvelin.desktop exec_line REGEX "^Exec=")
if(NOT exec_line STREQUAL "Exec=korvelin %f")
  message(FATAL_ERROR "korvelin.desktop does not hand the file to korvelin: ${exec_line}")
endif()
file(STRINGS ${RESOURCES}/korvelin.desktop mime_line REGEX "^MimeType=")
string(REGEX REPLACE "^MimeType=" "" types "${mime_line}")
string(REPLACE "\\" "" types "${types}")  # file(STRINGS) keeps the semicolons escaped
string(REPLACE ";" " " types "${types}")
separate_arguments(types)
if(NOT "application/gpx+xml" IN_LIST types)
  message(FATAL_ERROR "korvelin.desktop does not declare GPX files: ${mime_line}")
endif()
list(REMOVE_ITEM types "application/gpx+xml")
if(types STREQUAL "")
  message(FATAL_ERROR "korvelin.desktop declares no Training Center type: ${mime_line}")
endif()
foreach(type IN LISTS types)
  string(REPLACE "+" "\\+" pattern "${type}")
  if(NOT globs MATCHES ":${pattern}:\\*\\.(tcx|crs)")
    message(FATAL_ERROR "the MIME database built from korvelin-mime.xml has no file ending for ${type}:\n${globs}")
  endif()
endforeach()
foreach(ending tcx crs)
  if(NOT globs MATCHES ":\\*\\.${ending}(\n|$)")
    message(FATAL_ERROR "no MIME type for .${ending} files:\n${globs}")
  endif()
endforeach()
