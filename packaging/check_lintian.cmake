# Runs lintian on the Debian package that check_deb.cmake left in SCRATCH:
# it must report no error, and with KNOWN_TAGS_ONLY no tag but the known
# informational ones. Exits 77 (skipped) without lintian or the package.
find_program(LINTIAN lintian)
file(GLOB debs "${SCRATCH}/*.deb")
if(NOT LINTIAN)
  message("lintian not found (Debian: lintian): the package is not checked")
  cmake_language(EXIT 77)
elseif(NOT debs)
  message("no package in ${SCRATCH} (no dpkg?): lintian has nothing to check")
  cmake_language(EXIT 77)
endif()
# Every tag counts, down to the informational ones. Two are known:
# binary-has-unneeded-section, as CPack strips the programs with plain
# strip, which keeps .comment; and hardening-no-fortify-functions, a false
# alarm, as the programs are built with _FORTIFY_SOURCE and babble's only
# call it could fortify is memcpy with sizes it knows. A new one fails.
set(known "binary-has-unneeded-section" "hardening-no-fortify-functions")
execute_process(COMMAND "${LINTIAN}" --pedantic -I -E --fail-on error ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian reports errors")
endif()
if(NOT KNOWN_TAGS_ONLY)
  return()
endif()
string(REGEX MATCHALL "(^|\n)[EWIPX]: [^ ]+ [^ \n]+" tags "${report}")
foreach(tag IN LISTS tags)
  string(REGEX REPLACE ".*: [^ ]+ " "" name "${tag}")
  list(FIND known "${name}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "lintian reports a tag nobody has judged: ${name}")
  endif()
endforeach()
