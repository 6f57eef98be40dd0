# Writes the numbers of the C interface, read from its header, as a
# JavaScript object: one member per enum, named as in C, and `limits` for
# the header's #define'd sizes, so that the binding names every status,
# style bit and text by the header's own names and never restates a number.
# Usage: cmake -DHEADER=quenlith.h -DOUTPUT=constants.js -P constants.cmake
file(READ ${HEADER} header)
# Comments hold semicolons, which CMake would take for list separators.
string(REPLACE ";" "," header "${header}")
set(js "// Generated from quenlith.h by constants.cmake.\nvar quenlithConstants = Object.freeze({\n")
string(REGEX MATCHALL "enum quenlith_[a-z_]+ {[^}]*}" enums "${header}")
foreach(enum IN LISTS enums)
  string(REGEX MATCH "enum (quenlith_[a-z_]+)" _ "${enum}")
  set(name ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "QUENLITH_[A-Z0-9_]+ = [0-9]+" members "${enum}")
  string(APPEND js "  ${name}: Object.freeze({")
  foreach(member IN LISTS members)
    string(REGEX MATCH "QUENLITH_([A-Z0-9_]+) = ([0-9]+)" _ "${member}")
    string(APPEND js " ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2},")
  endforeach()
  string(APPEND js " }),\n")
endforeach()
string(REGEX MATCHALL "#define QUENLITH_[A-Z0-9_]+ [0-9]+" defines "${header}")
string(APPEND js "  limits: Object.freeze({")
foreach(define IN LISTS defines)
  string(REGEX MATCH "QUENLITH_([A-Z0-9_]+) ([0-9]+)" _ "${define}")
  string(APPEND js " ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2},")
endforeach()
string(APPEND js " }),\n});\n")
file(WRITE ${OUTPUT} "${js}")
