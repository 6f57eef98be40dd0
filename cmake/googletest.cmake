# GoogleTest for the tests. Debian's libgtest-dev is compiled against
# libstdc++; a build with another standard library (clang's libc++) compiles
# GoogleTest from the sources the same package ships, with this build's flags.
option(QUENLITH_GTEST_FROM_SOURCE "Compile GoogleTest from source with this build's flags" OFF)
set(QUENLITH_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")

if(QUENLITH_GTEST_FROM_SOURCE)
  set(BUILD_GMOCK OFF CACHE INTERNAL "")
  set(INSTALL_GTEST OFF CACHE INTERNAL "")
  add_subdirectory(${QUENLITH_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
