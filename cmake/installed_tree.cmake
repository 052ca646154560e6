# babble_check_installed_tree(PREFIX EXAMPLE): checks the programs installed
# under PREFIX. bin/babble runs on the word list EXAMPLE in a fresh directory;
# every program in bin has its manual page in share/man/man1, compressed
# without a name or a time (so that builds are reproducible), and groff reads
# each page without a warning. Without groff the pages are not read, and the
# script exits 77 (skipped) once everything else has passed.
function(babble_check_installed_tree prefix example)
  set(run "${prefix}/run")
  file(REMOVE_RECURSE "${run}")
  file(MAKE_DIRECTORY "${run}")
  file(COPY_FILE "${example}" "${run}/input.txt")
  execute_process(COMMAND "${prefix}/bin/babble" WORKING_DIRECTORY "${run}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE printed)
  file(SIZE "${run}/output.txt" size)
  string(FIND "${printed}" "44 Nouns" heading)  # execute_process folds CR LF
  if(NOT status EQUAL 0 OR NOT heading EQUAL 0 OR size EQUAL 0)
    message(FATAL_ERROR "the installed babble did not run: status ${status}, ${size} bytes written")
  endif()

  find_program(GROFF groff)
  file(GLOB programs "${prefix}/bin/*")
  foreach(program IN LISTS programs)
    get_filename_component(name "${program}" NAME)
    set(page "${prefix}/share/man/man1/${name}.1.gz")
    if(NOT EXISTS "${page}")
      message(FATAL_ERROR "${name} has no manual page at ${page}")
    endif()
    # The gzip header: ID1 ID2 CM FLG MTIME(4); FLG 8 is a stored file name.
    file(READ "${page}" header LIMIT 8 HEX)
    if(NOT header MATCHES "^1f8b080[0-7]00000000$")
      message(FATAL_ERROR "${page} holds a file name or a time: ${header}")
    endif()
    if(GROFF)
      execute_process(COMMAND gzip -dc "${page}" COMMAND "${GROFF}" -ww -z -man
                      RESULTS_VARIABLE statuses ERROR_VARIABLE warnings)
      if(NOT statuses STREQUAL "0;0" OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "groff -ww -z -man ${page}:\n${warnings}")
      endif()
    endif()
  endforeach()
  if(NOT GROFF)
    message("groff not found (Debian: groff-base): the manual pages are not read")
    cmake_language(EXIT 77)
  endif()
endfunction()
