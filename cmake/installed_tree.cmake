# babble_check_installed_tree(PREFIX): checks the tree installed under
# PREFIX as its user meets it. bin/babble runs on the example word list of
# share/doc/babble/examples in a fresh directory, and bin/babble-check finds
# nothing to warn about in either example. The documents are there: the
# README of the installed programs, the copyright file with WordNet's and
# SCOWL's licences beside babble's, both changelogs. Every program in bin has
# its manual page in share/man/man1, compressed without a name or a time (so
# that builds are reproducible), naming every other program in its SEE ALSO,
# and groff reads each page without a warning. The pages of WordNet's that a
# SEE ALSO names are pages of wordnet-base, the package babble suggests for
# babble-words (checked where it is installed). Without groff the pages are
# not read, and the script exits 77 (skipped) once everything else has
# passed. Each program that takes options (babble-check and babble-words)
# has its completions for bash, zsh and fish where each shell looks.
function(babble_check_installed_tree prefix)
  set(docs "${prefix}/share/doc/babble")
  foreach(doc IN ITEMS README CHANGELOG.md copyright changelog.gz examples/input.txt
                      examples/wordnet.txt)
    if(NOT EXISTS "${docs}/${doc}")
      message(FATAL_ERROR "no ${docs}/${doc}")
    endif()
  endforeach()
  file(READ "${docs}/copyright" copyright)
  if(NOT copyright MATCHES "\nLicense: Expat\n" OR NOT copyright MATCHES "\nLicense: WordNet\n"
     OR NOT copyright MATCHES "Princeton University" OR NOT copyright MATCHES "\nLicense: SCOWL\n"
     OR NOT copyright MATCHES "Kevin Atkinson")
    message(FATAL_ERROR "${docs}/copyright lacks babble's, WordNet's or SCOWL's licence:\n"
                        "${copyright}")
  endif()

  foreach(program IN ITEMS babble-check babble-words)
    # zsh's folder is Debian's vendor-completions in the package, else
    # site-functions.
    file(GLOB zsh "${prefix}/share/zsh/*/_${program}")
    foreach(completion IN ITEMS "bash-completion/completions/${program}"
                                "fish/vendor_completions.d/${program}.fish")
      if(NOT EXISTS "${prefix}/share/${completion}")
        message(FATAL_ERROR "no ${prefix}/share/${completion}")
      endif()
    endforeach()
    if(NOT zsh)
      message(FATAL_ERROR "no completion of ${program} for zsh in ${prefix}/share/zsh")
    endif()
  endforeach()

  set(run "${prefix}/run")
  file(REMOVE_RECURSE "${run}")
  file(MAKE_DIRECTORY "${run}")
  file(COPY_FILE "${docs}/examples/input.txt" "${run}/input.txt")
  execute_process(COMMAND "${prefix}/bin/babble" WORKING_DIRECTORY "${run}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE printed)
  file(SIZE "${run}/output.txt" size)
  string(FIND "${printed}" "44 Nouns" heading)  # execute_process folds CR LF
  if(NOT status EQUAL 0 OR NOT heading EQUAL 0 OR size EQUAL 0)
    message(FATAL_ERROR "the installed babble did not run: status ${status}, ${size} bytes written")
  endif()
  foreach(example IN ITEMS input.txt wordnet.txt)
    execute_process(COMMAND "${prefix}/bin/babble-check" -q "${docs}/examples/${example}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "babble-check on the installed ${example}: status ${status}\n${findings}")
    endif()
  endforeach()

  find_program(GROFF groff)
  set(wordnet_pages "")
  find_program(DPKG_QUERY dpkg-query)
  if(DPKG_QUERY)
    execute_process(COMMAND "${DPKG_QUERY}" -L wordnet-base RESULT_VARIABLE status
                    OUTPUT_VARIABLE wordnet_pages ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(wordnet_pages "")
    endif()
  endif()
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
    execute_process(COMMAND gzip -dc "${page}" OUTPUT_VARIABLE source)
    string(FIND "${source}" "\n.SH SEE ALSO\n" start)
    if(start LESS 0)
      message(FATAL_ERROR "${page} has no SEE ALSO")
    endif()
    string(SUBSTRING "${source}" ${start} -1 see_also)
    string(REPLACE "\\%" "" see_also "${see_also}")
    string(REPLACE "\\-" "-" see_also "${see_also}")
    foreach(other IN LISTS programs)
      get_filename_component(other "${other}" NAME)
      if(NOT other STREQUAL name AND NOT see_also MATCHES "\n\\.BR ${other} \\(1\\)")
        message(FATAL_ERROR "the SEE ALSO of ${page} does not name ${other}(1):\n${see_also}")
      endif()
    endforeach()
    string(REGEX MATCHALL "\n\\.BR [a-z]+ \\([0-9]WN\\)" named "${see_also}")
    foreach(other IN LISTS named)
      string(REGEX REPLACE ".*BR ([a-z]+) \\(([0-9])WN\\)" "man\\2/\\1.\\2WN" other "${other}")
      if(wordnet_pages AND NOT wordnet_pages MATCHES "/${other}\\.gz\n")
        message(FATAL_ERROR "${page} names ${other}, which wordnet-base does not install")
      endif()
    endforeach()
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
