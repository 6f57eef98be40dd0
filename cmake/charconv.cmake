# Correctly rounded, locale-free number text for the amount routines.
# libstdc++ has std::from_chars and std::to_chars for double; libc++ (also
# the one emscripten ships) lacks them, and then the header-only fast_float
# library reads the numbers instead. quenlith_charconv carries the choice.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
#include <charconv>
int main() {
    double d = 0;
    char buf[32];
    std::from_chars(buf, buf + 1, d);
    std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 17);
}]] QUENLITH_HAVE_FLOAT_CHARCONV)

add_library(quenlith_charconv INTERFACE)
if(NOT QUENLITH_HAVE_FLOAT_CHARCONV)
  # Looked up outside any cross-compiling sysroot: the library is headers
  # only. They are copied alone so that no other host header comes along.
  find_path(QUENLITH_FAST_FLOAT_DIR fast_float/fast_float.h NO_CMAKE_FIND_ROOT_PATH
    PATHS /usr/include /usr/local/include)
  if(NOT QUENLITH_FAST_FLOAT_DIR)
    message(FATAL_ERROR "This standard library lacks std::from_chars for double; "
                        "install fast_float (Debian: libfast-float-dev)")
  endif()
  file(COPY ${QUENLITH_FAST_FLOAT_DIR}/fast_float DESTINATION ${PROJECT_BINARY_DIR}/third_party)
  target_include_directories(quenlith_charconv SYSTEM INTERFACE
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/third_party>)
  target_compile_definitions(quenlith_charconv INTERFACE QUENLITH_USE_FAST_FLOAT=1)
endif()
