# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model for std::thread and
# friends). Programs are linked statically, so they run under Wine or on Windows with no DLLs
# beside them, and run through Wine when CMake or CTest start them (test discovery included).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake [-DTEVARIS_MINGW_PREFIX=<gtest prefix>]
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TEVARIS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TEVARIS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TEVARIS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TEVARIS_MINGW_TRIPLE}-windres)

# Libraries built with this toolchain (GoogleTest) are installed under TEVARIS_MINGW_PREFIX.
set(CMAKE_FIND_ROOT_PATH /usr/${TEVARIS_MINGW_TRIPLE})
if(TEVARIS_MINGW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TEVARIS_MINGW_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEVARIS_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libstdc++, libgcc or winpthread DLL needed at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TEVARIS_WINE NAMES wine64 wine)
if(TEVARIS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TEVARIS_WINE})
endif()
