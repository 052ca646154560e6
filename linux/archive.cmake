# Packs the portable Linux programs that a sub-build installed in INSTALLED
# into the tarball ARCHIVE, inside a folder FOLDER, as a user unpacks it:
# bin/ and share/ as installed (the programs, their manual pages and
# completions, the example word lists in share/doc/babble/examples), ready
# to be copied into /usr/local or ~/.local, and beside them the README of
# the archive and the licences and the changelog of the SOURCE tree. STAGE
# is scratch space.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/tarball.cmake)

file(REMOVE_RECURSE "${STAGE}")
set(folder "${STAGE}/${FOLDER}")
file(MAKE_DIRECTORY "${folder}")
file(COPY "${INSTALLED}/bin" "${INSTALLED}/share" DESTINATION "${folder}")
file(COPY_FILE "${SOURCE}/linux/README" "${folder}/README")
foreach(document IN ITEMS LICENSE NOTICE CHANGELOG.md)
  file(COPY_FILE "${SOURCE}/${document}" "${folder}/${document}")
endforeach()
babble_tarball("${folder}" "${ARCHIVE}" "${SOURCE}")
