# Lays out what Windows users get, in STAGE: the programs and the DLL at the
# top, the C header and the import libraries for building against the DLL,
# and README.txt (the README's Windows section) and LICENSE.txt with CR LF
# line ends, which every Windows editor shows as lines.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/include/quenlith ${STAGE}/lib)
file(COPY ${CLI} ${DLL} DESTINATION ${STAGE})
if(WINDOW)
  file(COPY ${WINDOW} DESTINATION ${STAGE})
endif()
# The C interface alone: the DLL exports nothing else.
file(COPY ${HEADER} DESTINATION ${STAGE}/include/quenlith)
file(COPY ${IMPLIB} ${DEF} DESTINATION ${STAGE}/lib)

function(write_crlf source destination)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${text}")
endfunction()

file(READ ${README} readme)
string(FIND "${readme}" "\n## On Windows\n" begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "README.md has no '## On Windows' section for README.txt")
endif()
math(EXPR begin "${begin} + 1")
string(SUBSTRING "${readme}" ${begin} -1 section)
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
file(WRITE ${STAGE}/README.md.part "# Quenlith\n\n${section}")
write_crlf(${STAGE}/README.md.part ${STAGE}/README.txt)
file(REMOVE ${STAGE}/README.md.part)
write_crlf(${LICENSE} ${STAGE}/LICENSE.txt)
