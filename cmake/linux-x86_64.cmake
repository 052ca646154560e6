# Builds the portable Linux programs for x86_64, with Debian's
# x86_64-linux-gnu-g++ (package g++ on amd64, g++-x86-64-linux-gnu
# elsewhere).
set(BABBLE_LINUX_TRIPLE x86_64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-common.cmake)
