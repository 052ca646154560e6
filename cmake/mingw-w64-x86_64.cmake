# Cross-builds the 64-bit Windows programs with Debian's mingw-w64
# (package g++-mingw-w64-x86-64).
set(BABBLE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
