# Installs BUILD_DIR into a scratch PREFIX, then checks the installed tree:
# bin/babble runs on the example word list, and the manual page is in place
# and passes groff's check without a warning. Exits 77 (skipped) without groff.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(run "${PREFIX}/run")
file(MAKE_DIRECTORY "${run}")
file(COPY_FILE "${EXAMPLE}" "${run}/input.txt")
execute_process(COMMAND "${PREFIX}/bin/babble" WORKING_DIRECTORY "${run}"
                RESULT_VARIABLE status OUTPUT_VARIABLE printed)
file(SIZE "${run}/output.txt" size)
string(FIND "${printed}" "44 Nouns" heading)  # execute_process folds CR LF
if(NOT status EQUAL 0 OR NOT heading EQUAL 0 OR size EQUAL 0)
  message(FATAL_ERROR "the installed babble did not run: status ${status}, ${size} bytes written")
endif()

set(page "${PREFIX}/share/man/man1/babble.1")
if(NOT EXISTS "${page}")
  message(FATAL_ERROR "no manual page at ${page}")
endif()
find_program(GROFF groff)
if(NOT GROFF)
  message("groff not found (Debian: groff-base): the manual page is not checked")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND "${GROFF}" -ww -z -man "${page}" RESULT_VARIABLE status
                ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -ww -z -man ${page}:\n${warnings}")
endif()
message("installed tree in ${PREFIX} is complete")
