# Writes the files INPUTS, one after the other, to OUTPUT.
file(WRITE ${OUTPUT} "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} content)
  file(APPEND ${OUTPUT} "${content}\n")
endforeach()
