# Read by CTest after the window tests were discovered: they run on the offscreen platform.
if(window_tests_TESTS)
  set_tests_properties(${window_tests_TESTS} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
