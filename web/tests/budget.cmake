# Fails when a set of files that a user downloads together outgrows its
# budget. Usage: cmake -DBUDGET=bytes -DNAME=what -DFILES="a;b" -P budget.cmake
set(total 0)
foreach(file IN LISTS FILES)
  file(SIZE ${file} size)
  math(EXPR total "${total} + ${size}")
endforeach()
message("${NAME}: ${total} bytes of ${BUDGET}")
if(total GREATER BUDGET)
  message(FATAL_ERROR "${NAME} is over its budget")
endif()
