# Run by cpack once the package is made, after deb_container.cmake: the
# package is the last release file that the package workflow makes. Writes
# SHA256SUMS into the folder the package goes to (CPACK_OUTPUT_FILE_PREFIX),
# in the form that `sha256sum -c SHA256SUMS` checks: the SHA-256 sum of each
# release file of this version there, in byte order of their names. cpack
# copies the package there only after this script, from where it was made
# (CPACK_PACKAGE_FILES), whose sum it takes.
set(dist "${CPACK_OUTPUT_FILE_PREFIX}")
file(GLOB releases RELATIVE "${dist}" "${dist}/babble-${CPACK_PACKAGE_VERSION}*")
set(paths "")
foreach(name IN LISTS releases)
  list(APPEND paths "${name}|${dist}/${name}")
endforeach()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  list(APPEND paths "${name}|${package}")
endforeach()
list(SORT paths)
set(sums "")
foreach(entry IN LISTS paths)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 path)
  file(SHA256 "${path}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${dist}/SHA256SUMS" "${sums}")
