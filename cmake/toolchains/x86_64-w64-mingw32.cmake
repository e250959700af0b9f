# SPDX-License-Identifier: MIT
# Windows x86-64 DLL with Debian's MinGW-w64 cross compiler, POSIX thread model (package
# g++-mingw-w64-x86-64-posix); the tests run under Wine (package wine64), in a Wine prefix
# of the build tree's own so that no user's prefix is touched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(NORVEX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER "${NORVEX_MINGW_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${NORVEX_MINGW_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${NORVEX_MINGW_TRIPLE}-windres")

set(CMAKE_FIND_ROOT_PATH "/usr/${NORVEX_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian installs the 64-bit loader as /usr/lib/wine/wine64, outside PATH.
find_program(NORVEX_WINE_PROGRAM NAMES wine64 wine PATHS /usr/lib/wine)
if(NORVEX_WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all;${NORVEX_WINE_PROGRAM}")
else()
  message(WARNING "wine64 not found (Debian package wine64): the tests of this build cannot run")
endif()
