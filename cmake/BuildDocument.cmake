# Run with cmake -P at build time: writes OUTPUT, the gzip-compressed (-9, no name or time
# stamp, so the same input gives the same bytes) form of INPUT, or of the manual page that
# scdoc makes of INPUT when SCDOC names the scdoc program.
set(source ${INPUT})
if(SCDOC)
  set(source ${OUTPUT}.roff)
  execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${source} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scdoc could not make a manual page of ${INPUT}")
  endif()
endif()
execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip could not compress ${source}")
endif()
if(SCDOC)
  file(REMOVE ${source})
endif()
