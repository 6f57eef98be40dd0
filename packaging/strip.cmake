# Run by CPack on the staged files before it packs them: strips as Debian's
# own packaging does, which CPACK_STRIP_FILES alone does not. Static
# libraries lose their debugging information, and every ELF file the
# compiler's .comment and .note sections; archives are made deterministic.
if(NOT CPACK_QUENLITH_STRIP)
  return()
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 8 HEX)
  if(file MATCHES "\\.a$")
    set(options --strip-debug --enable-deterministic-archives)
  elseif(magic MATCHES "^7f454c46")
    set(options)
  else()
    continue()
  endif()
  execute_process(COMMAND ${CPACK_QUENLITH_STRIP} ${options}
    --remove-section=.comment --remove-section=.note "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
