#!/bin/sh
# Writes a sheet of clauses that tries one kind of word, for a reading by
# rubric-2.md: KIND "adverbs" puts every adverb of examples/wordnet.txt
# before three of its verbs, "verbs" gives every verb of the list that
# strikes, throws, grabs, pushes or pulls in one of its senses three nouns
# for persons as objects. One clause a line, numbered; the seed is fixed,
# so the sheet is the same as long as the list is.
#
#   words/reading/sheet.sh adverbs > words/reading/sheet-adverbs.txt
#   words/reading/sheet.sh verbs > words/reading/sheet-verbs.txt
#
# It builds the tool reading-sheets with the release preset first, and reads
# the installed WordNet database and word lists, which examples/wordnet.txt
# is made from.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 adverbs|verbs" >&2; exit 2; }
cd "$(dirname "$0")/../.."
cmake --preset release > /dev/null
cmake --build --preset release --target reading-sheets > /dev/null
exec build/release/words/reading-sheets "$1" 29
