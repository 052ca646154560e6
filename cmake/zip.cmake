# Zips that the same files always make byte for byte: include() this file for
# babble_zip(), or run it as a script to pack one folder:
#   cmake -DFOLDER=<dir> -DZIP=<file.zip> -DSOURCE=<source tree> -P zip.cmake
# The zips need Info-ZIP's zip (Debian: zip); without it, none is made.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

# babble_zip(FOLDER ZIP SOURCE): packs the directory FOLDER into the zip ZIP,
# under the folder's own name. Only its files' names and contents reach the
# zip: the members stand in byte order of their names, all dated by the
# sources in SOURCE (see babble_source_date_epoch), with mode 0755 for
# directories and .exe programs, 0644 for the rest, and no owner or extra
# field. The files in FOLDER are given those times and modes.
function(babble_zip folder zip source)
  find_program(BABBLE_ZIP zip)
  if(NOT BABBLE_ZIP)
    message("zip not found (Debian: zip): no ${zip}")
    return()
  endif()
  get_filename_component(parent "${folder}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  file(GLOB_RECURSE entries RELATIVE "${parent}" LIST_DIRECTORIES true "${folder}/*")
  list(APPEND entries "${name}")
  list(SORT entries)
  set(names "")
  set(paths "")
  set(program_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
  foreach(entry IN LISTS entries)
    set(path "${parent}/${entry}")
    list(APPEND paths "${path}")
    if(IS_DIRECTORY "${path}")
      string(APPEND names "${entry}/\n")  # zip adds a directory alone, not its files
      file(CHMOD "${path}" PERMISSIONS ${program_mode})
    else()
      string(APPEND names "${entry}\n")
      if(entry MATCHES "\\.exe$")
        file(CHMOD "${path}" PERMISSIONS ${program_mode})
      else()
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      endif()
    endif()
  endforeach()

  # A zip dates its members in local time, to two seconds, from 1980 on;
  # with TZ at UTC every machine writes the same date.
  babble_source_date_epoch("${source}" epoch)
  if(NOT epoch)
    message("no time for the sources in ${source} (set SOURCE_DATE_EPOCH): ${zip} is "
            "dated now")
    string(TIMESTAMP epoch "%s" UTC)
  elseif(epoch LESS 315532800)
    set(epoch 315532800)
  endif()
  set(outer_epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")  # string(TIMESTAMP) gives that time
  string(TIMESTAMP date "%Y-%m-%dT%H:%M:%SZ" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${outer_epoch}")
  execute_process(COMMAND touch -d "${date}" ${paths} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not date the files of ${folder}")
  endif()

  file(REMOVE "${zip}")  # zip would add to an old one
  file(WRITE "${zip}.members" "${names}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 "${BABBLE_ZIP}" -X -q -9 -@ "${zip}"
                  WORKING_DIRECTORY "${parent}" INPUT_FILE "${zip}.members"
                  RESULT_VARIABLE status)
  file(REMOVE "${zip}.members")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not write ${zip}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  babble_zip("${FOLDER}" "${ZIP}" "${SOURCE}")
endif()
