# Runs `wagbert tools check` on the game's document and holds its output to the committed list
# of findings: any finding not in the list, or one in it that is gone, fails. With an empty list
# ("0 findings") the check must also answer 0.
# Arguments: -DWAGBERT=executable -DFOLDER=document folder -DEXPECTED=file of the expected output.
execute_process(COMMAND "${WAGBERT}" tools check "${FOLDER}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE answer)
file(READ "${EXPECTED}" expected)
if(expected STREQUAL "0 findings\n")
  set(wanted 0)
else()
  set(wanted 1)
endif()
if(NOT out STREQUAL expected OR NOT answer EQUAL wanted)
  message(FATAL_ERROR "wagbert tools check ${FOLDER} answered ${answer} (wanted ${wanted}):\n${out}${err}\n"
                      "expected (${EXPECTED}):\n${expected}")
endif()
