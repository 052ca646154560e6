# Runs hardening-check on every program in the folders PROGRAMS (a list):
# each must be a position-independent executable with the stack protector,
# fortified functions, read-only relocations and immediate binding. Control
# flow protection is not asked for: Debian 12's C library start files carry
# no mark of it, so that no program linked with them has it, and its
# dpkg-buildflags does not ask for it. Exits 77 (skipped) without
# hardening-check.
find_program(HARDENING_CHECK hardening-check)
if(NOT HARDENING_CHECK)
  message("hardening-check not found (Debian: devscripts): the programs are not checked")
  cmake_language(EXIT 77)
endif()
set(programs "")
foreach(dir IN LISTS PROGRAMS)
  file(GLOB found "${dir}/*")
  list(APPEND programs ${found})
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no program in ${PROGRAMS}")
endif()
set(failed "")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${HARDENING_CHECK}" --nocfprotection "${program}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message("${report}")
  if(NOT status EQUAL 0)
    list(APPEND failed "${program}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "not hardened: ${failed}")
endif()
