# babble_debian_flags(): adds to CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS,
# in the caller's scope, the flags that Debian builds its packages with:
# what dpkg-buildflags gives for the architecture built for, with all of its
# hardening (DEB_BUILD_MAINT_OPTIONS=hardening=+all): _FORTIFY_SOURCE=2, the
# stack protector, RELRO, immediate binding and PIE. They come before the
# build type's flags, so that a release build still optimises as it does
# elsewhere (-O3 after Debian's -O2). Sets BABBLE_HARDENED to whether they
# were found: without dpkg-buildflags (Debian: dpkg-dev) the build says so
# and goes on unhardened.
function(babble_debian_flags)
  set(BABBLE_HARDENED OFF PARENT_SCOPE)
  find_program(BABBLE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT BABBLE_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags not found (Debian: dpkg-dev): the programs are built "
                    "without Debian's hardening")
    return()
  endif()
  set(env DEB_BUILD_MAINT_OPTIONS=hardening=+all)
  if(CMAKE_CROSSCOMPILING)
    # Some flags differ between architectures: dpkg-buildflags answers for
    # the one it is told of.
    set(debian_arch_of_x86_64 amd64)
    set(debian_arch_of_aarch64 arm64)
    set(arch "${debian_arch_of_${CMAKE_SYSTEM_PROCESSOR}}")
    if(NOT arch)
      message(FATAL_ERROR "no Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
    list(APPEND env DEB_HOST_ARCH=${arch})
  endif()
  foreach(name IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    # The file prefix map that dpkg-buildflags adds is of the directory it
    # runs in: the sources, which the project maps already.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} "${BABBLE_DPKG_BUILDFLAGS}" --get ${name}
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE ${name} ERROR_VARIABLE errors
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${name} failed:\n${errors}")
    endif()
  endforeach()
  message(STATUS "Debian's flags: ${CPPFLAGS} ${CXXFLAGS}; linker: ${LDFLAGS}")
  set(CMAKE_CXX_FLAGS "${CPPFLAGS} ${CXXFLAGS} ${CMAKE_CXX_FLAGS}" PARENT_SCOPE)
  set(CMAKE_EXE_LINKER_FLAGS "${LDFLAGS} ${CMAKE_EXE_LINKER_FLAGS}" PARENT_SCOPE)
  set(BABBLE_HARDENED ON PARENT_SCOPE)
endfunction()
