# Cross-compiles for Windows with Debian's MinGW-w64. KXUI_ARCH is x64 or x86.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KXUI_ARCH)
if(KXUI_ARCH STREQUAL "x86")
  set(KXUI_TRIPLE i686-w64-mingw32)
else()
  set(KXUI_TRIPLE x86_64-w64-mingw32)
endif()
set(CMAKE_C_COMPILER ${KXUI_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KXUI_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KXUI_TRIPLE}-windres)
# Wine's launcher script prefers the 32-bit loader, which hands a 64-bit program to the shell's start program;
# under load that now and then fails to start it. The 64-bit loader runs it itself.
find_program(KXUI_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
set(KXUI_WINE wine)
if(KXUI_ARCH STREQUAL "x64" AND KXUI_WINE64)
  set(KXUI_WINE ${KXUI_WINE64})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run_in_wine ${KXUI_WINE})
