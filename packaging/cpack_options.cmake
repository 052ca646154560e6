# What cpack reads when it runs, after the configuration: the time the
# package's files carry is the sources' (see source_date_epoch.cmake), taken
# now, so that a commit made since the build was configured counts. CPack
# dates every member of the package by SOURCE_DATE_EPOCH.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date_epoch.cmake)
babble_source_date_epoch("${CPACK_BABBLE_SOURCE_DIR}" epoch)
if(epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
