# Writes ARCHIVE, the source tarball of the commit checked out in SOURCE with
# the files inside the folder FOLDER: what `git archive` gives, nothing built.
# GIT is the git program. Outside a git checkout there is nothing to archive.
if(NOT GIT)
  message("git not found: no source archive")
  return()
endif()
execute_process(COMMAND "${GIT}" rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
file(REAL_PATH "${SOURCE}" source)
if(NOT status EQUAL 0 OR NOT top STREQUAL source)
  message("${SOURCE} is not a git checkout: no source archive")
  return()
endif()
execute_process(COMMAND "${GIT}" status --porcelain --untracked-files=no
                WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
  message(WARNING "${ARCHIVE} holds the last commit; these changes are not in it:\n${changes}")
endif()
get_filename_component(dir "${ARCHIVE}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${GIT}" archive --format=tar.gz "--prefix=${FOLDER}/" -o "${ARCHIVE}" HEAD
                WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git archive failed")
endif()
