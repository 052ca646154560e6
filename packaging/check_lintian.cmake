# Runs lintian on the Debian package that check_deb.cmake left in SCRATCH:
# it must report no error. Exits 77 (skipped) without lintian or the package.
find_program(LINTIAN lintian)
file(GLOB debs "${SCRATCH}/*.deb")
if(NOT LINTIAN)
  message("lintian not found (Debian: lintian): the package is not checked")
  cmake_language(EXIT 77)
elseif(NOT debs)
  message("no package in ${SCRATCH} (no dpkg?): lintian has nothing to check")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error ${debs} RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian reports errors")
endif()
