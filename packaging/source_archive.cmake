# Writes ARCHIVE, the source tarball of the tree SOURCE, its files inside the
# folder FOLDER, nothing built; STAGE is scratch space. In a git checkout it
# holds what `git archive` gives for the commit checked out, which writes the
# commit's time into packaging/commit_time. A tree unpacked from such an
# archive (its commit_time holds the time) gives that tree again: all of it
# but the build tree BINARY and the top-level entries that .gitignore names
# (/build/, /out/). Both are packed alike (cmake/tarball.cmake), so that the
# archive unpacked and built gives the same bytes as the archive it came
# from. A copy of a checkout without its .git has no commit, and no archive.
cmake_minimum_required(VERSION 3.25)  # for IN_LIST, run as a script
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/tarball.cmake)

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
babble_git_checkout("${SOURCE}" git)
if(git)
  execute_process(COMMAND "${git}" status --porcelain --untracked-files=no
                  WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE changes)
  if(NOT changes STREQUAL "")
    message(WARNING "${ARCHIVE} holds the last commit; these changes are not in it:\n${changes}")
  endif()
  find_program(BABBLE_TAR NAMES gtar tar)
  execute_process(COMMAND "${git}" -C "${SOURCE}" -c core.autocrlf=false archive --format=tar
                          "--prefix=${FOLDER}/" HEAD
                  COMMAND "${BABBLE_TAR}" --extract --file=-
                  WORKING_DIRECTORY "${STAGE}" RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "git archive HEAD could not be unpacked into ${STAGE}")
  endif()
else()
  file(STRINGS "${SOURCE}/packaging/commit_time" time REGEX "^[0-9]+$")
  if(NOT time)
    message("${SOURCE} is neither a git checkout nor an unpacked source archive: "
            "no source archive")
    return()
  endif()
  set(left_out "")
  file(STRINGS "${SOURCE}/.gitignore" ignored REGEX "^/[^/*?[]+/?$")
  foreach(entry IN LISTS ignored)
    string(REGEX REPLACE "^/([^/]+)/?$" "\\1" entry "${entry}")
    list(APPEND left_out "${SOURCE}/${entry}")
  endforeach()
  if(BINARY)
    file(REAL_PATH "${BINARY}" binary)
    list(APPEND left_out "${binary}")
  endif()
  file(GLOB entries LIST_DIRECTORIES true "${SOURCE}/*" "${SOURCE}/.*")
  set(kept "")
  foreach(entry IN LISTS entries)
    file(REAL_PATH "${entry}" real)
    if(NOT entry IN_LIST left_out AND NOT real IN_LIST left_out)
      list(APPEND kept "${entry}")
    endif()
  endforeach()
  file(COPY ${kept} DESTINATION "${STAGE}/${FOLDER}")
endif()
babble_tarball("${STAGE}/${FOLDER}" "${ARCHIVE}" "${SOURCE}")
file(REMOVE_RECURSE "${STAGE}")
