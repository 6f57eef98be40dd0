# Warnings as one INTERFACE target that every target links.
add_library(quenlith_warnings INTERFACE)
target_compile_options(quenlith_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
  $<$<BOOL:${QUENLITH_WARNINGS_AS_ERRORS}>:-Werror>)
