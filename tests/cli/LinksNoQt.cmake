# Checks that korvelin-convert needs no Qt library of its own (the profile drawing module
# does): run as cmake -DREADELF=<readelf> -DPROGRAM=<program> -DMODULE=<module> -P LinksNoQt.cmake.
# Fails naming each Qt library the program needs; prints "Skipped: <reason>" without readelf.

# The libraries File needs (its dynamic section's NEEDED entries), into the variable Out.
function(needed file out)
  execute_process(COMMAND ${READELF} --dynamic ${file} RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf cannot read ${file}: ${error}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" entries "${text}")
  set(names "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" name "${entry}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(NOT READELF OR NOT EXISTS "${READELF}")
  message("Skipped: readelf is missing (Debian's binutils has it)")
  return()
endif()

# The module needs Qt Gui: without it in the list, the list is not read right.
needed(${MODULE} module_needs)
list(FILTER module_needs INCLUDE REGEX "^libQt6Gui")
if(NOT module_needs)
  message(FATAL_ERROR "readelf shows no Qt Gui among the libraries ${MODULE} needs: the list is not read right")
endif()

needed(${PROGRAM} program_needs)
set(qt ${program_needs})
list(FILTER qt INCLUDE REGEX "^libQt")
if(qt)
  list(JOIN qt ", " qt)
  message(FATAL_ERROR "${PROGRAM} needs ${qt}: it loads Qt on every run, where only --profile needs it (the module does)")
endif()
list(JOIN program_needs ", " all)
message("${PROGRAM} needs ${all}: no Qt")
