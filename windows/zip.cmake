# Packs the Windows programs found in PROGRAMS into the zip ZIP, inside a
# folder FOLDER, as a Windows user unzips it: the programs, and as text files
# with CR LF line ends, as Notepad writes them, the README, the changelog,
# the licences and the two example word lists of the SOURCE tree, the small
# one as input.txt, which babble.exe reads when it is run in the folder (a
# carriage return is whitespace to babble, as a line feed is). STAGE is
# scratch space.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/zip.cmake)

# Copies the text file FROM to TO with CR LF line ends.
function(copy_with_crlf from to)
  file(READ "${from}" text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${to}" "${text}")
endfunction()

file(REMOVE_RECURSE "${STAGE}")
set(folder "${STAGE}/${FOLDER}")
file(GLOB programs "${PROGRAMS}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "no program in ${PROGRAMS}")
endif()
file(COPY ${programs} DESTINATION "${folder}")
copy_with_crlf("${SOURCE}/windows/README.txt" "${folder}/README.txt")
copy_with_crlf("${SOURCE}/CHANGELOG.md" "${folder}/CHANGELOG.txt")
copy_with_crlf("${SOURCE}/LICENSE" "${folder}/LICENSE.txt")
copy_with_crlf("${SOURCE}/NOTICE" "${folder}/NOTICE.txt")  # WordNet's terms, for wordnet.txt
copy_with_crlf("${SOURCE}/examples/input.txt" "${folder}/input.txt")
copy_with_crlf("${SOURCE}/examples/wordnet.txt" "${folder}/wordnet.txt")
babble_zip("${folder}" "${ZIP}" "${SOURCE}")
