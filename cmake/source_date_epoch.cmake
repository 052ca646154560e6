# What the scripts that make the release files need to know of the sources.

# babble_git_checkout(SOURCE OUT): sets OUT to the git program when SOURCE is
# the top of a git checkout, else to "".
function(babble_git_checkout source out)
  set(${out} "" PARENT_SCOPE)
  find_program(BABBLE_GIT git)
  if(BABBLE_GIT)
    execute_process(COMMAND "${BABBLE_GIT}" rev-parse --show-toplevel
                    WORKING_DIRECTORY "${source}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${source}" real_source)
    if(status EQUAL 0 AND top STREQUAL real_source)
      set(${out} "${BABBLE_GIT}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# babble_source_date_epoch(SOURCE OUT): sets OUT to the time, in seconds since
# 1970 (UTC), that files made from the sources in SOURCE carry, so that the
# same sources give the same packages wherever and whenever they are built.
# It is SOURCE_DATE_EPOCH when that is set, as reproducible builds agree;
# else the time of the commit: read from packaging/commit_time, into which
# `git archive` writes it, or asked of git in a checkout. OUT is empty when
# there is neither (a copy of a checkout without its .git).
function(babble_source_date_epoch source out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: '${epoch}'")
    endif()
  else()
    file(STRINGS "${source}/packaging/commit_time" epoch REGEX "^[0-9]+$")
    babble_git_checkout("${source}" git)
    if(NOT epoch AND git)
      execute_process(COMMAND "${git}" log -1 --format=%ct WORKING_DIRECTORY "${source}"
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
