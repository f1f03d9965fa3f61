# Builds kaldor for 64-bit Windows with Debian's MinGW-w64 cross compilers:
#   cmake -S . -B build/win -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DKALDOR_BUILD_APP=OFF -DKALDOR_BUILD_BENCH=OFF
# Everything is linked statically (libgcc, libstdc++, winpthread), so the
# programs run on a bare Windows, or under Wine, with no toolchain DLLs.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KALDOR_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix-threads variant: std::thread and std::mutex exist only there
# with this GCC.
set(CMAKE_C_COMPILER ${KALDOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALDOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KALDOR_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KALDOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# ctest runs the Windows programs through Wine when it is installed.
find_program(KALDOR_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(KALDOR_WINE64 NAMES wine64)
if(KALDOR_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KALDOR_WINE64})
endif()
