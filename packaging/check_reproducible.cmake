# Builds the release files twice, as two users far apart would, and checks
# that they are the same bytes, every file of dist/.
#   first:  a clone of the commit checked out in SOURCE, in SCRATCH/a/babble,
#           with umask 0002;
#   second: the source archive of that commit, unpacked in a path of another
#           length, SCRATCH/second-tree/babble-VERSION, with umask 0022, in
#           another time zone and 400 days later (with faketime).
# Each runs the package preset (configure without the tests, then build and
# cpack) with the generator GENERATOR and CPack's program CPACK. The source
# archive that the first makes must also equal the one made here from
# SOURCE, and the second makes its own from the unpacked tree. Where SOURCE
# is no git checkout but an unpacked archive, both trees are that archive's,
# and BINARY, the build tree running the test, stays out of it. On a
# difference, diffoscope (Debian: diffoscope) shows where. Exits 77
# (skipped) where the package cannot be made: without dpkg, dpkg-deb,
# dpkg-shlibdeps or file, or without a time for the sources.
cmake_minimum_required(VERSION 3.25)  # for IN_LIST, run as a script
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)

foreach(tool IN ITEMS dpkg dpkg-deb dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("${tool} not found (Debian: dpkg-dev, file): no package to build twice")
    cmake_language(EXIT 77)
  endif()
endforeach()
babble_source_date_epoch("${SOURCE}" epoch)
if(NOT epoch)
  message("no time for the sources in ${SOURCE} (no git, no commit_time): "
          "set SOURCE_DATE_EPOCH to build them twice alike")
  cmake_language(EXIT 77)
endif()
find_program(FAKETIME faketime)
find_program(DIFFOSCOPE diffoscope)

# Runs COMMAND... in DIR with the umask UMASK and the environment ENV...
# (VAR=value); stops the test with its output if it fails.
function(run_in dir umask)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENV;COMMAND")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${arg_ENV}
                          sh -c "umask ${umask} && exec \"$@\"" sh ${arg_COMMAND}
                  WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "in ${dir}: ${arg_COMMAND} failed (${status}):\n${log}")
  endif()
endfunction()

# Builds the release files of the source tree TREE into TREE/build/package/dist.
# The builds yield the processor to the tests that run beside them: beside
# builds at full strength the web page's tests took up to 80 s, and a run of
# the page's met its 5 s limit before the test could stop it.
function(build_release tree umask)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENV;TIME")
  foreach(step IN ITEMS "${CMAKE_COMMAND};--preset;package;-G;${GENERATOR};-DBABBLE_TESTS=OFF"
                        "${CMAKE_COMMAND};--build;--preset;package;--parallel"
                        "${CPACK};--preset;package")
    run_in("${tree}" ${umask} ENV ${arg_ENV} COMMAND nice -n 10 ${arg_TIME} ${step})
  endforeach()
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
set(first "${SCRATCH}/a/babble")
set(second "${SCRATCH}/second-tree/babble-${VERSION}")
file(MAKE_DIRECTORY "${SCRATCH}/a" "${SCRATCH}/second-tree")
set(archive "${SCRATCH}/babble-${VERSION}.tar.gz")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DBINARY=${BINARY}
                        -DFOLDER=babble-${VERSION} -DSTAGE=${SCRATCH}/source-archive
                        -DARCHIVE=${archive} -P ${CMAKE_CURRENT_LIST_DIR}/source_archive.cmake
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT EXISTS "${archive}")
  message("no source archive of ${SOURCE}, so nothing to build twice:\n${log}")
  cmake_language(EXIT 77)
endif()
run_in("${SCRATCH}/second-tree" 0022 COMMAND ${CMAKE_COMMAND} -E tar xzf "${archive}")
babble_git_checkout("${SOURCE}" git)
if(git)
  execute_process(COMMAND "${git}" rev-parse HEAD WORKING_DIRECTORY "${SOURCE}"
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND "${git}" status --porcelain --untracked-files=no
                  WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE changes)
  if(changes)
    message("the commit ${commit} is built; the changes not committed are not:\n${changes}")
  endif()
  run_in("${SCRATCH}/a" 0002 COMMAND "${git}" clone --quiet --no-checkout "${SOURCE}" babble)
  run_in("${first}" 0002 COMMAND "${git}" checkout --quiet --detach ${commit})
else()
  # An unpacked source archive: the first tree is the archive's, unpacked
  # with the other umask.
  run_in("${SCRATCH}/a" 0002 COMMAND ${CMAKE_COMMAND} -E tar xzf "${archive}")
  file(RENAME "${SCRATCH}/a/babble-${VERSION}" "${first}")
endif()

build_release("${first}" 0002)
set(later "")
if(FAKETIME)
  set(later "${FAKETIME};-f;+400d")
else()
  message("faketime not found (Debian: faketime): the second build is only a little later")
endif()
build_release("${second}" 0022 ENV TZ=Asia/Kolkata TIME ${later})

# Every file of both, and the source archive made here, byte for byte.
set(dist_first "${first}/build/package/dist")
set(dist_second "${second}/build/package/dist")
file(GLOB made RELATIVE "${dist_first}" "${dist_first}/*")
file(GLOB made_second RELATIVE "${dist_second}" "${dist_second}/*")
if(NOT made STREQUAL made_second)
  message(FATAL_ERROR "the two builds made other files:\n  ${made}\n  ${made_second}")
endif()
set(pairs "")
foreach(name IN LISTS made)
  list(APPEND pairs "${dist_first}/${name}|${dist_second}/${name}")
endforeach()
list(APPEND pairs "${archive}|${dist_first}/babble-${VERSION}.tar.gz")
set(differ "")
foreach(pair IN LISTS pairs)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 one)
  list(GET pair 1 other)
  get_filename_component(name "${other}" NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${one}" "${other}"
                  RESULT_VARIABLE status)
  if(status EQUAL 0)
    file(SIZE "${other}" size)
    message("same bytes: ${name} (${size} bytes) in ${one} and ${other}")
    continue()
  endif()
  list(APPEND differ "${name}")
  if(DIFFOSCOPE)
    execute_process(COMMAND "${DIFFOSCOPE}" --text - --no-progress "${one}" "${other}"
                    OUTPUT_VARIABLE report ERROR_VARIABLE report)
    message("${name} differs; diffoscope ${one} ${other}:\n${report}")
  else()
    message("${name} differs (diffoscope not found, Debian: diffoscope, to show where): "
            "${one} ${other}")
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "two builds of the same sources differ: ${differ}")
endif()
if(NOT made MATCHES "\\.deb" OR NOT "babble-${VERSION}.tar.gz" IN_LIST made)
  message(FATAL_ERROR "no Debian package or no source archive was made: ${made}")
endif()
