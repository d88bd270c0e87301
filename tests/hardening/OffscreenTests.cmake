# Read by CTest after the tests were discovered: the window tests run on the offscreen platform.
if(hardening_window_bad_input_TESTS)
  set_tests_properties(${hardening_window_bad_input_TESTS} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
