# Windows x86-64 programs from Debian's MinGW-w64 cross compiler (the posix
# thread model: std::thread and std::mutex need it), run by Wine where a
# build runs what it builds (the tests, GoogleTest's discovery).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# Headers and libraries of the target only; programs (the generators a
# build runs) of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so that a program or the DLL
# copied alone to a Windows machine needs nothing but the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
# What ships carries no symbols: a third of the size.
foreach(kind EXE SHARED)
  foreach(config RELEASE MINSIZEREL)
    set(CMAKE_${kind}_LINKER_FLAGS_${config}_INIT "-s")
  endforeach()
endforeach()

# Wine in a prefix of the build's own (see cmake/wine-run.sh.in); the
# project writes the runner into the build folder.
set(QUENLITH_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine, to run the Windows programs the build makes")
