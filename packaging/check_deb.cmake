# Builds the Debian package of BUILD_DIR with CPack into SCRATCH and unpacks
# it there as dpkg installs it (dpkg -x). Checks its name, that it depends on
# what dpkg-shlibdeps found (the shared C++ runtime too when SHARED_RUNTIME),
# and the installed tree (see installed_tree.cmake). Exits 77 (skipped)
# without dpkg, dpkg-shlibdeps or file.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/installed_tree.cmake)
find_program(DPKG dpkg)
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE file)  # CPack finds the programs to give dpkg-shlibdeps with it
if(NOT DPKG OR NOT DPKG_DEB)
  message("dpkg not found: the Debian package is not built nor checked")
  cmake_language(EXIT 77)
elseif(NOT DPKG_SHLIBDEPS OR NOT FILE)
  message("dpkg-shlibdeps or file not found (Debian: dpkg-dev, file): "
          "the Debian package is not built nor checked")
  cmake_language(EXIT 77)
endif()

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
                        -B "${SCRATCH}/cpack" -D "CPACK_OUTPUT_FILE_PREFIX=${SCRATCH}"
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
endif()
execute_process(COMMAND "${DPKG}" --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${SCRATCH}/babble_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${SCRATCH}/*.deb")
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Depends OUTPUT_VARIABLE depends
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT depends MATCHES "(^|, )libc6 ")
  message(FATAL_ERROR "dpkg-shlibdeps did not run: Depends: ${depends}")
endif()
if(SHARED_RUNTIME AND NOT depends MATCHES "(^|, )libstdc\\+\\+6 ")
  message(FATAL_ERROR "the C++ runtime is linked in: Depends: ${depends}")
endif()

set(root "${SCRATCH}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${root}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${deb} failed")
endif()
babble_check_installed_tree("${root}/usr")
message("${deb} (Depends: ${depends}) installs a complete tree")
