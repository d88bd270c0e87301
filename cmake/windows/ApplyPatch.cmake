# Applies PATCH to the unpacked source SOURCE (cmake -DSOURCE=... -DPATCH=... -P), once: the
# folder beside SOURCE records the patch's hash, so a build folder made anew on sources kept
# from before does not patch them twice. Sources patched with another version of the patch
# stop the build: remove their folder and build again to fetch them anew.
file(SHA256 "${PATCH}" hash)
get_filename_component(patch_name "${PATCH}" NAME)
set(record "${SOURCE}/../.patched-${patch_name}")
if(EXISTS "${record}")
  file(READ "${record}" recorded)
  if(recorded STREQUAL hash)
    message(STATUS "${patch_name}: applied before")
    return()
  endif()
  get_filename_component(folder "${SOURCE}/.." ABSOLUTE)
  message(FATAL_ERROR "${folder} was patched with another ${patch_name}: remove the folder and build again")
endif()
execute_process(COMMAND patch -p1 --forward --batch -i "${PATCH}" WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${patch_name} does not apply to ${SOURCE}")
endif()
file(WRITE "${record}" "${hash}")
