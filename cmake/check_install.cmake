# Installs BUILD_DIR into a scratch PREFIX, then checks the installed tree
# (see installed_tree.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/installed_tree.cmake)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
babble_check_installed_tree("${PREFIX}")
message("installed tree in ${PREFIX} is complete")
