# Warnings as one INTERFACE target that every target links: the GCC/Clang set,
# or MSVC's equivalent, chosen by the compiler that builds.
add_library(quenlith_warnings INTERFACE)

set(gnu_warnings
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
  $<$<BOOL:${QUENLITH_WARNINGS_AS_ERRORS}>:-Werror>)
# /W4 with the conversion, shadowing and lifetime warnings that it leaves at
# level 1 or off; /permissive- for standard conformance; /utf-8 because the
# sources and their Chinese string literals are UTF-8 without a byte-order mark.
set(msvc_warnings
  /W4 /permissive- /utf-8 /w14242 /w14254 /w14263 /w14265 /w14287 /w14296 /w14311
  /w14545 /w14546 /w14547 /w14549 /w14555 /w14640 /w14826 /w14905 /w14906 /w14928
  $<$<BOOL:${QUENLITH_WARNINGS_AS_ERRORS}>:/WX>)

target_compile_options(quenlith_warnings INTERFACE
  "$<IF:$<CXX_COMPILER_ID:MSVC>,${msvc_warnings},${gnu_warnings}>")
