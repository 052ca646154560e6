# Packs the Windows programs found in PROGRAMS into the zip ZIP, inside a
# folder FOLDER, with the README, the licence and the example word list of
# the SOURCE tree. STAGE is scratch space.
file(REMOVE_RECURSE "${STAGE}")
set(folder "${STAGE}/${FOLDER}")
file(GLOB programs "${PROGRAMS}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "no program in ${PROGRAMS}")
endif()
file(COPY ${programs} DESTINATION "${folder}")
# Named as a Windows user opens them; input.txt is what babble.exe reads.
file(COPY_FILE "${SOURCE}/README.md" "${folder}/README.txt")
file(COPY_FILE "${SOURCE}/LICENSE" "${folder}/LICENSE.txt")
file(COPY_FILE "${SOURCE}/examples/input.txt" "${folder}/input.txt")
get_filename_component(dir "${ZIP}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${FOLDER}"
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
