# Runs lintian on the Debian package that check_deb.cmake left in SCRATCH:
# it must report no error, and with STRICT (the hardened build of the
# package preset) no tag at all, down to the informational ones, but those
# overridden in packaging/lintian-overrides, each with its reason. Exits 77
# (skipped) without lintian or the package.
find_program(LINTIAN lintian)
file(GLOB debs "${SCRATCH}/*.deb")
if(NOT LINTIAN)
  message("lintian not found (Debian: lintian): the package is not checked")
  cmake_language(EXIT 77)
elseif(NOT debs)
  message("no package in ${SCRATCH} (no dpkg?): lintian has nothing to check")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND "${LINTIAN}" --pedantic -I -E --fail-on error ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian reports errors")
endif()
if(STRICT AND report MATCHES "(^|\n)[EWIPX]: ")
  message(FATAL_ERROR "lintian reports a tag nobody has judged: mend it, or override it in "
                      "packaging/lintian-overrides with the reason")
endif()
