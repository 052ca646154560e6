# Tarballs that the same files always make byte for byte: include() this
# file for babble_tarball(). They need GNU tar and gzip.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

# babble_tarball(FOLDER ARCHIVE SOURCE): packs the directory FOLDER into the
# gzip-compressed tar ARCHIVE, under the folder's own name. Only the names of
# its entries, their contents and whether they are executable reach it: the
# members stand in byte order of their names, all dated by the sources in
# SOURCE (see babble_source_date_epoch), owned by user and group 0 with no
# names, with mode 0755 for directories and for files that anyone may run
# and 0644 for the rest, hard links stored as files; gzip -n leaves out the
# archive's own name and time.
function(babble_tarball folder archive source)
  find_program(BABBLE_TAR NAMES gtar tar)
  find_program(BABBLE_GZIP gzip)
  if(NOT BABBLE_TAR OR NOT BABBLE_GZIP)
    message(FATAL_ERROR "tar or gzip not found: no ${archive}")
  endif()
  execute_process(COMMAND "${BABBLE_TAR}" --version OUTPUT_VARIABLE version ERROR_QUIET)
  if(NOT version MATCHES "GNU tar")
    message(FATAL_ERROR "${BABBLE_TAR} is not GNU tar (Debian: tar): no ${archive}")
  endif()
  babble_source_date_epoch("${source}" epoch)
  if(NOT epoch)
    message("no time for the sources in ${source} (set SOURCE_DATE_EPOCH): ${archive} is "
            "dated now")
    string(TIMESTAMP epoch "%s" UTC)
  endif()
  get_filename_component(parent "${folder}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  get_filename_component(dir "${archive}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  # The C locale sorts the names by their bytes.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                          "${BABBLE_TAR}" --create --format=gnu --sort=name --hard-dereference
                          --owner=0 --group=0 --numeric-owner --mtime=@${epoch}
                          --mode=u=rwX,go=rX --file=- "${name}"
                  COMMAND "${BABBLE_GZIP}" -n -9
                  WORKING_DIRECTORY "${parent}" OUTPUT_FILE "${archive}.new"
                  RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;0")
    file(REMOVE "${archive}.new")
    message(FATAL_ERROR "could not write ${archive} (tar and gzip: ${statuses})")
  endif()
  file(RENAME "${archive}.new" "${archive}")
endfunction()
