# CMake toolchain file: cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers
# (posix thread model, so std::thread and std::mutex work), links the GCC runtime and
# winpthreads statically so that an .exe needs no MinGW DLLs, and looks for libraries
# only in the static libraries that scripts/windows built (the superbuild in cmake/windows/).
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# The libraries' prefix is build-windows/deps/ beside this folder unless
# KORVELIN_WINDOWS_DEPS (a cache variable or an environment variable) names another.
# Qt's host tools (moc, rcc, uic) are Debian's: QT_HOST_PATH defaults to /usr.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVELIN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVELIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVELIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVELIN_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${KORVELIN_MINGW_TRIPLET}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${KORVELIN_MINGW_TRIPLET}-ranlib CACHE FILEPATH "Ranlib")
set(CMAKE_STRIP ${KORVELIN_MINGW_TRIPLET}-strip CACHE FILEPATH "Strip")

# The prefix of the cross-built libraries. try_compile projects get the variable passed on.
if(NOT KORVELIN_WINDOWS_DEPS)
  if(DEFINED ENV{KORVELIN_WINDOWS_DEPS} AND NOT "$ENV{KORVELIN_WINDOWS_DEPS}" STREQUAL "")
    set(KORVELIN_WINDOWS_DEPS "$ENV{KORVELIN_WINDOWS_DEPS}")
  else()
    get_filename_component(KORVELIN_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps" ABSOLUTE)
  endif()
endif()
set(KORVELIN_WINDOWS_DEPS "${KORVELIN_WINDOWS_DEPS}" CACHE PATH "Prefix of the cross-built Windows libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVELIN_WINDOWS_DEPS)

# Headers and libraries come from the deps prefix and MinGW-w64's own tree, programs from
# the host.
set(CMAKE_FIND_ROOT_PATH "${KORVELIN_WINDOWS_DEPS}" /usr/${KORVELIN_MINGW_TRIPLET})
list(APPEND CMAKE_PREFIX_PATH "${KORVELIN_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads only the deps prefix's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${KORVELIN_WINDOWS_DEPS}/lib/pkgconfig:${KORVELIN_WINDOWS_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# No MinGW runtime DLLs (libgcc_s_seh, libstdc++, libwinpthread) next to the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Debian's host Qt provides moc, rcc and uic of the same version for the cross-built Qt.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host Qt whose tools the cross build uses")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  foreach(dir "${QT_HOST_PATH}/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake" "${QT_HOST_PATH}/lib/cmake")
    if(EXISTS "${dir}/Qt6HostInfo")
      set(QT_HOST_PATH_CMAKE_DIR "${dir}" CACHE PATH "CMake folder of the host Qt")
      break()
    endif()
  endforeach()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_HOST_PATH QT_HOST_PATH_CMAKE_DIR)

# Wine runs the cross-built programs, so ctest, gtest_discover_tests and try_run work on
# Linux: in the Wine prefix $WINEPREFIX, else build-windows/wine-prefix/ beside the deps
# prefix (Wine makes it on first use), without Wine's debug output and without its offers
# to install Mono and Gecko.
find_program(KORVELIN_WINE NAMES wine wine64)
if(KORVELIN_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  if(DEFINED ENV{WINEPREFIX} AND NOT "$ENV{WINEPREFIX}" STREQUAL "")
    set(KORVELIN_WINEPREFIX "$ENV{WINEPREFIX}")
  else()
    get_filename_component(KORVELIN_WINEPREFIX "${KORVELIN_WINDOWS_DEPS}/../wine-prefix" ABSOLUTE)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${KORVELIN_WINEPREFIX}" WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=" "${KORVELIN_WINE}")
endif()
