# Writes ARCHIVE, the source tarball of the commit checked out in SOURCE with
# the files inside the folder FOLDER: what `git archive` gives, nothing built.
# Its members carry the commit's time, the owner root and the modes 0644 and
# 0755 whatever the umask (git's own default leaves them group-writable), so
# the same commit always gives the same bytes. Outside a git checkout there
# is nothing to archive.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)
babble_git_checkout("${SOURCE}" git)
if(NOT git)
  message("${SOURCE} is not a git checkout (or git is not installed): no source archive")
  return()
endif()
execute_process(COMMAND "${git}" status --porcelain --untracked-files=no
                WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
  message(WARNING "${ARCHIVE} holds the last commit; these changes are not in it:\n${changes}")
endif()
get_filename_component(dir "${ARCHIVE}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${git}" -c tar.umask=0022 -c core.autocrlf=false
                        archive --format=tar.gz "--prefix=${FOLDER}/" -o "${ARCHIVE}" HEAD
                WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git archive failed")
endif()
