# Installs Garmin's FIT SDK for JavaScript (@garmin/fitsdk) into TARGET with "npm ci" from
# the lock file in SOURCE, once per lock file, for the tests that decode our FIT files with
# it. Never fails: when npm is missing or the install fails, TARGET/unavailable.txt says
# why, and those tests skip with that reason.
#   cmake -DNPM=<npm or empty> -DSOURCE=<tests/fit-sdk> -DTARGET=<build folder> -P InstallFitSdk.cmake
file(MAKE_DIRECTORY ${TARGET})
set(reason_file ${TARGET}/unavailable.txt)
foreach(name package.json package-lock.json decode-fit.mjs make-fit.mjs)
  file(COPY_FILE ${SOURCE}/${name} ${TARGET}/${name} ONLY_IF_DIFFERENT)
endforeach()
if(NOT NPM)
  file(WRITE ${reason_file} "npm is not installed")
  return()
endif()
file(SHA256 ${SOURCE}/package-lock.json lock_hash)
set(stamp ${TARGET}/installed-lock.sha256)
if(EXISTS ${stamp} AND EXISTS ${TARGET}/node_modules/@garmin/fitsdk/package.json)
  file(READ ${stamp} installed)
  if(installed STREQUAL lock_hash)
    file(REMOVE ${reason_file})
    return()
  endif()
endif()
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --ignore-scripts --loglevel=error
                WORKING_DIRECTORY ${TARGET} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said
                TIMEOUT 300)
if(NOT status EQUAL 0 OR NOT EXISTS ${TARGET}/node_modules/@garmin/fitsdk/package.json)
  string(REGEX REPLACE "\n.*" "" first_line "${said}")
  file(WRITE ${reason_file} "npm ci of the FIT SDK failed (${status}): ${first_line}")
  file(REMOVE ${stamp})
  return()
endif()
file(WRITE ${stamp} ${lock_hash})
file(REMOVE ${reason_file})
