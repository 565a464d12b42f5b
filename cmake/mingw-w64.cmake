# Cross-compiling for 64-bit Windows from Debian with MinGW-w64 (the POSIX
# threads flavour, whose libstdc++ has std::thread and std::mutex).
#
# Libraries, headers and CMake packages are looked up only under the MinGW
# root and under the folders named in QV_RACINES_WINDOWS (a list, from the
# environment or the cache: where the Windows Qt and GoogleTest are), never in
# the build machine's own /usr; programs are looked up on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QV_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QV_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_TRIPLET}-windres)
set(CMAKE_STRIP ${QV_TRIPLET}-strip CACHE FILEPATH "")

if(NOT QV_RACINES_WINDOWS AND DEFINED ENV{QV_RACINES_WINDOWS})
  set(QV_RACINES_WINDOWS "$ENV{QV_RACINES_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${QV_TRIPLET} ${QV_RACINES_WINDOWS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_RACINES_WINDOWS)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
