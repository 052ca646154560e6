# Runs BABBLE in a fresh directory DIR on a copy of INPUT, then shows what it
# printed on standard output and what it wrote into output.txt.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(COPY_FILE "${INPUT}" "${DIR}/input.txt")
message("== babble in ${DIR}; standard output:")
execute_process(COMMAND "${BABBLE}" WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE status)
file(READ "${DIR}/output.txt" text)
message("\n== exit status ${status}; output.txt:\n${text}\n")
