# Run by cpack once it has made the packages (CPACK_PACKAGE_FILES). CPack
# gives the three members of a Debian package's ar container the modes that
# the umask gave its own files, so that one build's package has 0664 where
# another's has 0644. This writes each .deb's container again, member for
# member, with the mode 0644 that dpkg-deb itself always writes; the names,
# dates, owners and contents stay as they are.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(scratch "${deb}.members")
  file(REMOVE_RECURSE "${scratch}")
  file(MAKE_DIRECTORY "${scratch}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${deb}" WORKING_DIRECTORY "${scratch}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the members of ${deb}")
  endif()

  # A member is a 60-byte header (name 16, date 12, owner 6, group 6, mode 8,
  # size 10, "`\n"), its data, and a "\n" after data of an odd size.
  file(WRITE "${scratch}/.magic" "!<arch>\n")
  file(WRITE "${scratch}/.pad" "\n")
  set(parts "${scratch}/.magic")
  file(SIZE "${deb}" end)
  set(offset 8)
  while(offset LESS end)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 0 16 name)
    string(STRIP "${name}" name)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$" OR NOT EXISTS "${scratch}/${name}")
      message(FATAL_ERROR "${deb}: no member header at byte ${offset}")
    endif()
    string(SUBSTRING "${header}" 0 40 start)
    string(SUBSTRING "${header}" 48 12 finish)
    file(WRITE "${scratch}/.header-${name}" "${start}100644  ${finish}")
    list(APPEND parts "${scratch}/.header-${name}" "${scratch}/${name}")
    math(EXPR odd "${size} % 2")
    if(odd)
      list(APPEND parts "${scratch}/.pad")
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${odd}")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE "${deb}.new"
                  RESULT_VARIABLE status)
  file(SIZE "${deb}.new" written)
  if(NOT status EQUAL 0 OR NOT written EQUAL end)
    message(FATAL_ERROR "cannot write ${deb} again")
  endif()
  file(RENAME "${deb}.new" "${deb}")
  file(REMOVE_RECURSE "${scratch}")
endforeach()
