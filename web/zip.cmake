# Packs the web page's folder SITE into the zip ZIP, inside a folder FOLDER.
# STAGE is scratch space.
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
file(COPY "${SITE}/" DESTINATION "${STAGE}/${FOLDER}")
get_filename_component(dir "${ZIP}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${FOLDER}"
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
