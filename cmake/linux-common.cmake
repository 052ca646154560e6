# What both toolchains of the portable Linux programs share; the toolchain
# file that includes this one names the target in BABBLE_LINUX_TRIPLE. The
# programs are linked wholly static (BABBLE_STATIC), so that only the kernel
# is asked of the machine they run on: nothing is looked for in the target's
# root but the compiler's own C and C++ libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${BABBLE_LINUX_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${BABBLE_LINUX_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(BABBLE_STATIC ON CACHE BOOL "Link the programs wholly static" FORCE)
