# Builds babble's programs as WebAssembly modules for the web page, with
# Debian's emscripten (package emscripten): this finds emcc and takes the
# toolchain file that comes with it.
find_program(BABBLE_EMCC emcc)
if(NOT BABBLE_EMCC)
  message(FATAL_ERROR "emcc not found (Debian: emscripten): the web page cannot be built")
endif()
get_filename_component(babble_emscripten_root ${BABBLE_EMCC} REALPATH)
get_filename_component(babble_emscripten_root ${babble_emscripten_root} DIRECTORY)
include(${babble_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript optimiser runs under Node.js and needs Debian's acorn,
# which a Node.js other than Debian's own does not look for.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
