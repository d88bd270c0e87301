# Checks that the MIME type of FIT files tells a FIT file from a FITS astronomy image, as the
# desktop sees them: a database built from MIME_XML (korvelin-mime.xml) in WORK, searched
# before the system's, with HOME in WORK too, asked through xdg-mime (through GIO, as on a
# GNOME desktop). A FIT course that CONVERT (korvelin-convert) wrote is
# application/vnd.ant.fit, named *.fit or not (the system's database alone may call it a
# FITS image, as shared-mime-info does); a FITS image named *.fit keeps the type the
# system's database gives it.
#   cmake -DXDG_MIME=... -DUPDATE=... -DCONVERT=... -DMIME_XML=... -DCOURSE=... -DWORK=... -P CheckFitType.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/share/mime/packages ${WORK}/home ${WORK}/files)
file(COPY_FILE ${MIME_XML} ${WORK}/share/mime/packages/korvelin.xml)

# The system's folders as the desktop searches them, after which ours comes first.
set(system_dirs "$ENV{XDG_DATA_DIRS}")
if(system_dirs STREQUAL "")
  set(system_dirs "/usr/local/share:/usr/share")
endif()
set(env ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${WORK}/home XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local)
execute_process(COMMAND ${env} XDG_DATA_DIRS=${WORK}/share:${system_dirs} ${UPDATE} ${WORK}/share/mime
                ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "update-mime-database refused korvelin-mime.xml:\n${said}")
endif()

# A real FIT file: a course as korvelin-convert writes it.
execute_process(COMMAND ${CONVERT} --quiet --format fit --output-dir ${WORK}/files ${COURSE} RESULT_VARIABLE status
                ERROR_VARIABLE said)
get_filename_component(name ${COURSE} NAME_WE)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/files/${name}(conv).fit")
  message(FATAL_ERROR "korvelin-convert wrote no FIT course: ${said}")
endif()
file(RENAME "${WORK}/files/${name}(conv).fit" ${WORK}/files/ride.fit)
file(COPY_FILE ${WORK}/files/ride.fit ${WORK}/files/ride.dat)
# A FITS image of our own: its header cards ("SIMPLE  =" first), 80 characters each, in one
# block of 2880 bytes, and no data.
set(fits "")
foreach(card "SIMPLE  =                    T" "BITPIX  =                    8" "NAXIS   =                    0" "END")
  string(LENGTH "${card}" length)
  math(EXPR blanks "80 - ${length}")
  string(REPEAT " " ${blanks} padding)
  string(APPEND fits "${card}${padding}")
endforeach()
string(REPEAT " " 2560 rest)
file(WRITE ${WORK}/files/sky.fit "${fits}${rest}")

# The type xdg-mime tells for File, with the system's database alone or with ours first.
function(type_of file dirs result)
  execute_process(COMMAND ${env} XDG_DATA_DIRS=${dirs} ${XDG_MIME} query filetype ${WORK}/files/${file}
                  OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR type STREQUAL "")
    message(FATAL_ERROR "xdg-mime query filetype ${file} failed (${status})")
  endif()
  set(${result} ${type} PARENT_SCOPE)
endfunction()

type_of(ride.fit ${system_dirs} system_ride)
type_of(sky.fit ${system_dirs} system_sky)
type_of(ride.fit ${WORK}/share:${system_dirs} ride)
type_of(ride.dat ${WORK}/share:${system_dirs} ride_dat)
type_of(sky.fit ${WORK}/share:${system_dirs} sky)
message(STATUS "The system's database alone: ride.fit is ${system_ride}, sky.fit ${system_sky}")
message(STATUS "With Korvelin's types: ride.fit is ${ride}, ride.dat ${ride_dat}, sky.fit ${sky}")
if(system_ride STREQUAL "application/vnd.ant.fit")
  message(STATUS "(The system's database knows FIT files itself.)")
endif()
if(NOT ride STREQUAL "application/vnd.ant.fit")
  message(FATAL_ERROR "a FIT course named ride.fit is ${ride}, not application/vnd.ant.fit")
endif()
if(NOT ride_dat STREQUAL "application/vnd.ant.fit")
  message(FATAL_ERROR "a FIT course named ride.dat is ${ride_dat}, not application/vnd.ant.fit")
endif()
if(NOT sky STREQUAL system_sky)
  message(FATAL_ERROR "a FITS image named sky.fit is ${sky} with Korvelin's types, ${system_sky} without")
endif()
