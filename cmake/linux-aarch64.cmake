# Builds the portable Linux programs for aarch64 (arm64), with Debian's
# aarch64-linux-gnu-g++ (package g++-aarch64-linux-gnu on amd64).
set(BABBLE_LINUX_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-common.cmake)
