# Checks the release files that a package workflow made in DIST (the first
# build of ReproducibleRelease), for version VERSION, unpacking them in
# SCRATCH:
# - SHA256SUMS names every other file there and nothing else, and each sum
#   is right (as `sha256sum -c SHA256SUMS` checks it);
# - the Debian changelog in the package names every one of them;
# - every archive has the changelog: CHANGELOG.md, or CHANGELOG.txt with CR
#   LF in the Windows zips, whose text files all have CR LF line ends;
# - each portable Linux archive holds, beside its README, licences and
#   changelog, the three programs as static ones for its processor, their
#   manual pages and completions, and the example word lists.
# The web zip is its own folder's (web/) to check. Exits 77 (skipped) once
# all that was made is checked, if a release file is missing: the build said
# which tool it lacked.
cmake_minimum_required(VERSION 3.25)  # for IN_LIST, run as a script
set(expected "SHA256SUMS" "babble-${VERSION}-linux-aarch64.tar.gz"
             "babble-${VERSION}-linux-x86_64.tar.gz" "babble-${VERSION}-web.zip"
             "babble-${VERSION}-win32.zip" "babble-${VERSION}-win64.zip" "babble-${VERSION}.tar.gz")
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND "${DPKG}" --print-architecture OUTPUT_VARIABLE arch
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND expected "babble_${VERSION}_${arch}.deb")
endif()
if(NOT IS_DIRECTORY "${DIST}")
  message("no ${DIST}: ReproducibleRelease made no release files here")
  cmake_language(EXIT 77)
endif()
file(GLOB made RELATIVE "${DIST}" "${DIST}/*")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# The sums.
file(STRINGS "${DIST}/SHA256SUMS" lines)
set(summed "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-f]+  [^ /]+$")
    message(FATAL_ERROR "SHA256SUMS: not a sum: '${line}'")
  endif()
  string(REGEX REPLACE "^([0-9a-f]+)  (.*)$" "\\1;\\2" entry "${line}")
  list(GET entry 0 sum)
  list(GET entry 1 name)
  if(NOT EXISTS "${DIST}/${name}")
    message(FATAL_ERROR "SHA256SUMS names ${name}, which is not in ${DIST}")
  endif()
  file(SHA256 "${DIST}/${name}" actual)
  if(NOT sum STREQUAL actual)
    message(FATAL_ERROR "SHA256SUMS: the sum of ${name} is ${actual}, not ${sum}")
  endif()
  list(APPEND summed "${name}")
endforeach()
set(others ${made})
list(REMOVE_ITEM others SHA256SUMS)
if(NOT summed STREQUAL others)
  message(FATAL_ERROR "SHA256SUMS sums ${summed}, not what is there: ${others}")
endif()
message("SHA256SUMS: the right sum of each of ${summed}")

# Each text file under DIR that matches GLOB has CR LF line ends only.
function(expect_crlf dir glob)
  file(GLOB_RECURSE texts "${dir}/${glob}")
  foreach(text IN LISTS texts)
    # As bytes (file(READ) as text drops carriage returns), one a field,
    # so that no byte is read from halves of two.
    file(READ "${text}" hex HEX)
    string(REGEX REPLACE "(..)" "\\1;" bytes "${hex}")
    string(PREPEND bytes ";")
    string(REPLACE "0d;0a;" "" bare "${bytes}")
    string(FIND "${bare}" ";0a;" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${text} has a line end that is no CR LF")
    endif()
  endforeach()
endfunction()

foreach(name IN LISTS made)
  set(root "${SCRATCH}/${name}.d")
  file(MAKE_DIRECTORY "${root}")
  if(name MATCHES "\\.deb$")
    execute_process(COMMAND dpkg-deb -x "${DIST}/${name}" "${root}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-deb -x ${name} failed")
    endif()
    set(docs "${root}/usr/share/doc/babble")
    if(NOT EXISTS "${docs}/CHANGELOG.md")
      message(FATAL_ERROR "${name} has no CHANGELOG.md")
    endif()
    execute_process(COMMAND gzip -dc "${docs}/changelog.gz" OUTPUT_VARIABLE debian_changelog)
    foreach(other IN LISTS made)
      string(FIND "${debian_changelog}" "${other}" at)
      if(NOT at GREATER -1)
        message(FATAL_ERROR "the Debian changelog does not name ${other}:\n${debian_changelog}")
      endif()
    endforeach()
  elseif(name MATCHES "\\.(tar\\.gz|zip)$")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${DIST}/${name}" WORKING_DIRECTORY "${root}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name} cannot be unpacked")
    endif()
    string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" folder "${name}")
    set(top "${root}/${folder}")
    if(NOT IS_DIRECTORY "${top}")
      message(FATAL_ERROR "${name} does not hold the folder ${folder}")
    endif()
    if(name MATCHES "-win(32|64)\\.zip$")
      if(NOT EXISTS "${top}/CHANGELOG.txt")
        message(FATAL_ERROR "${name} has no CHANGELOG.txt")
      endif()
      expect_crlf("${top}" "*.txt")
    elseif(NOT name MATCHES "-web\\.zip$")
      if(NOT EXISTS "${top}/CHANGELOG.md")
        message(FATAL_ERROR "${name} has no CHANGELOG.md")
      endif()
    endif()
  endif()

  if(name MATCHES "-linux-([a-z0-9_]+)\\.tar\\.gz$")
    set(machine_of_x86_64 "x86-64")
    set(machine_of_aarch64 "ARM aarch64")
    set(machine "${machine_of_${CMAKE_MATCH_1}}")
    foreach(file IN ITEMS README LICENSE NOTICE share/doc/babble/examples/input.txt
                          share/doc/babble/examples/wordnet.txt)
      if(NOT EXISTS "${top}/${file}")
        message(FATAL_ERROR "${name} has no ${file}")
      endif()
    endforeach()
    foreach(program IN ITEMS babble babble-check babble-words)
      foreach(file IN ITEMS share/man/man1/${program}.1.gz)
        if(NOT EXISTS "${top}/${file}")
          message(FATAL_ERROR "${name} has no ${file}")
        endif()
      endforeach()
      execute_process(COMMAND file -b "${top}/bin/${program}" OUTPUT_VARIABLE type)
      if(NOT (type MATCHES "static-pie linked" AND type MATCHES "${machine}"))
        message(FATAL_ERROR "${name}: bin/${program} is not a static program for ${machine}: ${type}")
      endif()
    endforeach()
    foreach(program IN ITEMS babble-check babble-words)
      foreach(file IN ITEMS share/bash-completion/completions/${program}
                            share/zsh/site-functions/_${program}
                            share/fish/vendor_completions.d/${program}.fish)
        if(NOT EXISTS "${top}/${file}")
          message(FATAL_ERROR "${name} has no ${file}")
        endif()
      endforeach()
    endforeach()
  endif()
  message("${name}: checked")
endforeach()

set(missing ${expected})
list(REMOVE_ITEM missing ${made})
if(missing)
  message("not made (see the build's messages for the tools it lacked): ${missing}")
  cmake_language(EXIT 77)
endif()
