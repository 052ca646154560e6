#!/bin/sh
# Writes the first 200 clauses that babble writes with examples/wordnet.txt
# for the seeds of SEEDS, a file of seeds one a line: one clause a line,
# numbered, for a reading by the rubric beside this script. Each seed is the
# second of the clock that babble would take, and gives its 48 clauses.
#
#   words/reading/sample.sh words/reading/seeds-a.txt > words/reading/sample-a.txt
#
# It builds the tool sample-clauses with the release preset first.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 SEEDS" >&2; exit 2; }
seeds=$(cat "$1")
cd "$(dirname "$0")/../.."
cmake --preset release > /dev/null
cmake --build --preset release --target sample-clauses > /dev/null
# shellcheck disable=SC2086 # one argument a seed
exec build/release/words/sample-clauses examples/wordnet.txt 200 $seeds
