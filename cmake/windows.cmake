# Windows builds made on Linux with the MinGW-w64 cross compiler
# (cmake/toolchains/x86_64-w64-mingw32.cmake): what the build runs, it runs
# under Wine, in a prefix of its own below the build folder that the first
# run creates and that removing the build folder throws away.
# Programs and DLLs in one folder, as Windows looks for a program's DLLs
# beside it: the tests find quenlith.dll without a PATH of their own.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

if(CMAKE_CROSSCOMPILING)
  set(QUENLITH_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
  if(NOT QUENLITH_WINE)
    set(QUENLITH_WINE /usr/lib/wine/wine64)
  endif()
  get_filename_component(wine_dir ${QUENLITH_WINE} DIRECTORY)
  set(QUENLITH_WINESERVER ${wine_dir}/wineserver)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
  # The GoogleTest programs list their tests when ctest runs, not while
  # building: a busy machine's Wine can take longer to start than a
  # build step should wait.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
