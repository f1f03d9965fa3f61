# Builds kaldor for 64-bit Windows with Debian's MinGW-w64 cross compilers:
#   cmake -S . -B build/win -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DKALDOR_BUILD_BENCH=OFF [-DCMAKE_PREFIX_PATH=<Qt for MinGW, scripts/qt-mingw>]
# kaldor-cli.exe, the test programs and the stand-in port libraries link the
# toolchain's runtimes (libgcc, libstdc++, winpthread) statically, so they run
# on a bare Windows, or under Wine, with no toolchain DLLs (kaldor_static_runtime
# in the top CMakeLists.txt). The window links Qt's DLLs, which are built
# against the shared runtimes: it takes the runtime DLLs too, and ships them.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KALDOR_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix-threads variant: std::thread and std::mutex exist only there
# with this GCC.
set(CMAKE_C_COMPILER ${KALDOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALDOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KALDOR_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KALDOR_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the Windows programs through Wine when it is installed.
find_program(KALDOR_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(KALDOR_WINE64 NAMES wine64)
if(KALDOR_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KALDOR_WINE64})
endif()
