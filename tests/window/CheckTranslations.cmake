# The window's translations are complete: no message of the .ts files in TS_FILES is
# unfinished, vanished or obsolete, and (with LUPDATE) the texts of the code in SOURCES are
# all in them: lupdate run on a copy of each file adds nothing unfinished and marks nothing
# vanished.
# SOURCES may name files too (src/course/MessageList.h, whose KORVELIN_ENGLISH texts are
# read as QT_TRANSLATE_NOOP's, as scripts/translations does).
#   cmake -DTS_FILES="a.ts;b.ts" -DLUPDATE=lupdate -DSOURCES="src/window;src/profile"
#         -DINCLUDE=src -DWORK=folder -P CheckTranslations.cmake
set(problems "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  set(copies ${ts})
  if(LUPDATE)
    file(MAKE_DIRECTORY ${WORK})
    configure_file(${ts} ${WORK}/${name} COPYONLY)
    execute_process(COMMAND ${LUPDATE} -silent -locations none -tr-function-alias QT_TRANSLATE_NOOP+=KORVELIN_ENGLISH
                            -I ${INCLUDE} ${SOURCES} -ts ${WORK}/${name}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
      string(APPEND problems "lupdate failed on ${name}: ${output}\n")
    endif()
    list(APPEND copies ${WORK}/${name})
  endif()
  foreach(file IN LISTS copies)
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
        string(APPEND problems "${file}:${number}: ${CMAKE_MATCH_1} message\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "The translations are not complete (run scripts/translations and translate):\n${problems}")
endif()
