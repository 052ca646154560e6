# Assembles the web page's folder SITE: the page's files from PAGE; the
# programs' glue and WebAssembly (BABBLE_JS, BABBLE_WASM, CHECK_JS,
# CHECK_WASM) and the worker that runs them, under names that hold a hash
# of their bytes, so that a server can let browsers keep them for good
# (assets.js, made here, names them for the page, with the project's
# VERSION); the example lists, the licences, the changelog and babble's
# README (for the page's links), from SOURCE, the project; and from WEB
# the folder's own README, the server and the server settings.

file(REMOVE_RECURSE "${SITE}")
file(COPY "${PAGE}/" DESTINATION "${SITE}")

# name.HASH.ext, HASH the first 12 hex digits of the file's SHA-256.
function(hashed_name file out)
  file(SHA256 "${file}" hash)
  string(SUBSTRING "${hash}" 0 12 hash)
  get_filename_component(name "${file}" NAME_WE)
  get_filename_component(ext "${file}" LAST_EXT)
  set(${out} "${name}.${hash}${ext}" PARENT_SCOPE)
endfunction()

# The worker's script too: a page that has gone offline starts a worker
# for each run, from the browser's cache.
set(WORKER_JS "${SITE}/worker.js")
foreach(program BABBLE_JS BABBLE_WASM CHECK_JS CHECK_WASM WORKER_JS)
  hashed_name("${${program}}" name)
  file(COPY_FILE "${${program}}" "${SITE}/${name}")
  set(${program}_NAME ${name})
endforeach()
file(REMOVE "${SITE}/worker.js")
file(WRITE "${SITE}/assets.js"
  "// Made by the build (web/site.cmake): babble's version, and the names of the\n"
  "// programs' files, each with a hash of its bytes, so that a browser may keep\n"
  "// them for good: new bytes come under a new name.\n"
  "export const version = '${VERSION}';\n"
  "export const programFiles = {\n"
  "  babble: { glue: './${BABBLE_JS_NAME}', wasm: './${BABBLE_WASM_NAME}' },\n"
  "  check: { glue: './${CHECK_JS_NAME}', wasm: './${CHECK_WASM_NAME}' },\n"
  "  worker: './${WORKER_JS_NAME}',\n"
  "};\n")

file(MAKE_DIRECTORY "${SITE}/examples")
file(COPY "${SOURCE}/examples/input.txt" "${SOURCE}/examples/wordnet.txt" DESTINATION "${SITE}/examples")
file(COPY_FILE "${SOURCE}/LICENSE" "${SITE}/LICENSE.txt")
file(COPY_FILE "${SOURCE}/CHANGELOG.md" "${SITE}/CHANGELOG.txt")
file(COPY_FILE "${SOURCE}/NOTICE" "${SITE}/NOTICE.txt")
# babble's README, in UTF-8 that a byte order mark declares: a browser
# shows a .txt file in the server's charset, or in its own guess.
file(READ "${SOURCE}/README.md" readme)
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${SITE}/babble-README.txt" "${byte_order_mark}${readme}")
file(COPY "${WEB}/README.txt" "${WEB}/serve.py" "${WEB}/_headers" "${WEB}/nginx.conf" DESTINATION "${SITE}")
