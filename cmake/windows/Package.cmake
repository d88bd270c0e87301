# The Windows zip (CPack's ZIP generator), korvelin-windows-x86_64.zip: one folder of that
# name holding korvelin.exe and korvelin-convert.exe (stripped), README.txt, COPYING.txt
# (Korvelin's own licence, the GNU GPL version 3) and the folder "licences" with the
# licences the superbuild (cmake/windows/) put into the libraries' prefix. Texts for
# Windows end their lines in CR LF.
#
#   cpack --config BUILD/CPackConfig.cmake
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
# (The licence's text holds no @NAME@: it is copied as it is, with CR LF line ends.)
configure_file(${PROJECT_SOURCE_DIR}/COPYING ${CMAKE_CURRENT_BINARY_DIR}/COPYING.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/COPYING.txt DESTINATION .)
if(NOT EXISTS "${KORVELIN_WINDOWS_DEPS}/share/korvelin-licences/QT-NOTICE.txt")
  message(WARNING "No licences in ${KORVELIN_WINDOWS_DEPS}/share/korvelin-licences: the zip would lack them")
endif()
install(DIRECTORY "${KORVELIN_WINDOWS_DEPS}/share/korvelin-licences/" DESTINATION licences)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Korvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME korvelin-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
