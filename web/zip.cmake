# Packs the web page's folder SITE into the zip ZIP, inside a folder FOLDER,
# as every release zip is packed (cmake/zip.cmake), dated by the sources in
# SOURCE. STAGE is scratch space.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/zip.cmake)

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
file(COPY "${SITE}/" DESTINATION "${STAGE}/${FOLDER}")
babble_zip("${STAGE}/${FOLDER}" "${ZIP}" "${SOURCE}")
