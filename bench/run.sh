#!/usr/bin/env bash
# Measures babble against its yardsticks and prints a table of median wall
# times, peak resident memory and each target's ratio, with pass or miss.
#
#   bench/run.sh [REPEATS]      (default 5; about two minutes here)
#
# BABBLE=/path/to/babble measures that build of babble instead of this one's.
# SPARSE=0 leaves out the three runs over 6 GiB sparse files (memory only).
# babble-check is measured on the same files of junk words as babble's reader.
#
# The workloads are generated into build/bench/work, which is never
# committed. Every program runs REPEATS times, alternating with the others of
# its target, so that a noisy machine slows them alike.
set -euo pipefail
cd "$(dirname "$0")/.."
repeats="${1:-5}"

need=()
command -v bc > /dev/null || need+=(bc)
command -v valgrind > /dev/null || need+=(valgrind)
[ -x /usr/bin/time ] || need+=(time)
dpkg-query -W -f='${Status}' libbenchmark-dev 2> /dev/null | grep -q 'ok installed' ||
  need+=(libbenchmark-dev)
if ((${#need[@]})); then
  echo "== installing: ${need[*]}"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi

echo "== building (bench preset)"
cmake --workflow --preset bench > build-bench.log 2>&1 || { cat build-bench.log; exit 1; }
rm -f build-bench.log
bin="$PWD/build/bench"
babble="${BABBLE:-$bin/app/babble}"
check="$bin/check/babble-check"
work="$PWD/build/bench/work"
mkdir -p "$work"

# workload NAME MODE AMOUNT: a directory NAME holding input.txt.
workload() {
  mkdir -p "$work/$1"
  [ -s "$work/$1/input.txt" ] || "$bin/bench/make_workload" "$2" "$3" "$work/$1/input.txt"
}
echo "== workloads in $work"
workload words256 words 256
workload words1024 words 1024
workload nouns250k nouns 250000
workload nouns1M nouns 1000000
workload nouns100k nouns 100000
mkdir -p "$work/example" && cp examples/input.txt "$work/example/input.txt"
# The same with output.txt a link to /dev/null: start-up without the file
# system's work of emptying the last run's output.txt and writing it anew.
mkdir -p "$work/example-null" && cp examples/input.txt "$work/example-null/input.txt" &&
  ln -sfn /dev/null "$work/example-null/output.txt"
# 20M one-byte words in one list: what a word costs beyond its bytes.
mkdir -p "$work/ones20M"
[ -s "$work/ones20M/input.txt" ] ||
  { printf '<verbs 1 sees <nouns 20000000\n' && (set +o pipefail; yes a | head -n 20000000 | tr '\n' ' '); } \
    > "$work/ones20M/input.txt"
# 6 GiB of NUL bytes (a sparse file: no disk) as a count token, as a token
# that starts with '<' and as the first token: each must cost next to nothing.
sparse() {
  mkdir -p "$work/$1"
  [ -s "$work/$1/input.txt" ] || { printf '%s' "$2" > "$work/$1/input.txt" &&
    truncate -s 6G "$work/$1/input.txt"; }
}
if [ "${SPARSE:-1}" != 0 ]; then
  sparse sparse-count '<verbs 1 sees <nouns '
  sparse sparse-tag '<verbs 1 sees <'
  sparse sparse-first ''
fi
for dir in nouns100k nouns250k nouns1M; do # babble's own report, for the floor to write
  (cd "$work/$dir" && "$babble" > report.txt)
done
# The same lines ended by line feeds alone, for the minimum to read: it writes
# babble's report again, byte for byte, or it would not be the same work.
tr -d '\r' < "$work/nouns100k/report.txt" > "$work/nouns100k/lines.txt"
(cd "$work/nouns100k" && "$bin/bench/report_minimum" lines.txt | cmp -s - report.txt) ||
  { echo "report_minimum does not write babble's report again"; exit 1; }
cat "$work"/words*/input.txt > /dev/null # into the page cache

times="$work/times"
rm -rf "$times" && mkdir -p "$times"

# run NAME DIR COMMAND: runs the shell COMMAND in DIR once, adding its wall
# time in seconds to the list of NAME.
run() {
  local start end
  start=$EPOCHREALTIME
  (cd "$2" && eval "$3")
  end=$EPOCHREALTIME
  echo "$end - $start" | bc >> "$times/$1"
}

median() { sort -g "$times/$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# rss DIR COMMAND: the peak resident memory of COMMAND (a program and its
# arguments, output to /dev/null) in KiB.
rss() {
  (cd "$1" && /usr/bin/time -f %M -o "$work/rss" $2 > /dev/null)
  cat "$work/rss"
}

echo "== timing, $repeats runs each"
startups=100
for ((i = 0; i < repeats; i++)); do
  run wc256 "$work/words256" "LC_ALL=C wc -w input.txt > /dev/null"
  run cat256 "$work/words256" "cat input.txt > /dev/null"
  run babble256 "$work/words256" "'$babble' > /dev/null"
  run check256 "$work/words256" "'$check' > /dev/null || [ \$? = 1 ]" # 1: warnings, still read
  run babble1024 "$work/words1024" "'$babble' > /dev/null"
  run cat1024 "$work/words1024" "cat input.txt > /dev/null"

  run floor1M-null "$work/nouns1M" "'$bin/bench/report_floor' report.txt > /dev/null"
  run babble1M-null "$work/nouns1M" "'$babble' > /dev/null"
  run floor1M-file "$work/nouns1M" "'$bin/bench/report_floor' report.txt > stdout.txt"
  run babble1M-file "$work/nouns1M" "'$babble' > stdout.txt"
  run floor250k-null "$work/nouns250k" "'$bin/bench/report_floor' report.txt > /dev/null"
  run babble250k-null "$work/nouns250k" "'$babble' > /dev/null"

  run empty-x100 "$work/example" "for ((n = 0; n < $startups; n++)); do '$bin/bench/empty_main'; done"
  run babble-x100 "$work/example" "for ((n = 0; n < $startups; n++)); do '$babble' > /dev/null; done"
  run babble-null-x100 "$work/example-null" \
    "for ((n = 0; n < $startups; n++)); do '$babble' > /dev/null; done"
done

# instructions STDOUT DIR COMMAND...: user-space instructions of a whole run
# (callgrind), which unlike time do not move from run to run. With STDOUT
# /dev/full the first line's write fails and nothing more of the report is
# written: what is left is the loading (with start-up, and babble's text).
# The yardsticks then exit with 1, which is no failure here.
instructions() {
  (cd "$2" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "${@:3}" \
    2>&1 > "$1" || true) | sed -n 's/.*Collected : //p'
}
lines100k=$(wc -l < "$work/nouns100k/report.txt")
irBabble=$(instructions /dev/null "$work/nouns100k" "$babble")
irBabbleLoad=$(instructions /dev/full "$work/nouns100k" "$babble")
irMinimum=$(instructions /dev/null "$work/nouns100k" "$bin/bench/report_minimum" lines.txt)
irMinimumLoad=$(instructions /dev/full "$work/nouns100k" "$bin/bench/report_minimum" lines.txt)
irFloor=$(instructions /dev/null "$work/nouns100k" "$bin/bench/report_floor" report.txt)
irFloorLoad=$(instructions /dev/full "$work/nouns100k" "$bin/bench/report_floor" report.txt)

rss256=$(rss "$work/words256" "$babble")
rssCheck256=$(rss "$work/words256" "$check")
rssCheck1024=$(rss "$work/words1024" "$check")
rss1024=$(rss "$work/words1024" "$babble")
rss1M=$(rss "$work/nouns1M" "$babble")
rss250k=$(rss "$work/nouns250k" "$babble")
rssExample=$(rss "$work/example" "$babble")
size1M=$(stat -c %s "$work/nouns1M/input.txt")
rssOnes=$(rss "$work/ones20M" "$babble")
sizeOnes=$(stat -c %s "$work/ones20M/input.txt")
if [ "${SPARSE:-1}" != 0 ]; then
  rssSparseCount=$(rss "$work/sparse-count" "$babble")
  rssSparseTag=$(rss "$work/sparse-tag" "$babble")
  rssSparseFirst=$(rss "$work/sparse-first" "$babble")
fi

mib() { echo "scale=1; $1 / 1024" | bc; }
ratio() { echo "scale=2; $1 / $2" | bc; }
# verdict VALUE LOW HIGH: pass when LOW <= VALUE <= HIGH (either may be "-").
verdict() {
  if { [ "$2" = - ] || (($(echo "$1 >= $2" | bc))); } &&
    { [ "$3" = - ] || (($(echo "$1 <= $3" | bc))); }; then echo pass; else echo MISS; fi
}

echo
echo "| program and workload | median wall time (s) | peak RSS (MiB) |"
echo "| --- | ---: | ---: |"
row() { printf '| %s | %s | %s |\n' "$1" "$(median "$2")" "${3:--}"; }
row "babble, 256 MiB of words outside lists" babble256 "$(mib "$rss256")"
row "babble, 1 GiB of words outside lists" babble1024 "$(mib "$rss1024")"
row "babble-check, 256 MiB of words outside lists" check256 "$(mib "$rssCheck256")"
row "LC_ALL=C wc -w, 256 MiB" wc256
row "cat > /dev/null, 256 MiB" cat256
row "cat > /dev/null, 1 GiB" cat1024
row "babble, 1,000,000 nouns, stdout /dev/null" babble1M-null "$(mib "$rss1M")"
row "floor, 1,000,000 report lines, /dev/null" floor1M-null
row "babble, 1,000,000 nouns, stdout a file" babble1M-file
row "floor, 1,000,000 report lines, a file" floor1M-file
row "babble, 250,000 nouns, stdout /dev/null" babble250k-null "$(mib "$rss250k")"
row "floor, 250,000 report lines, /dev/null" floor250k-null
row "babble on examples/input.txt, $startups runs" babble-x100 "$(mib "$rssExample")"
row "babble on examples/input.txt, output.txt /dev/null, $startups runs" babble-null-x100
row "empty main, $startups runs" empty-x100

echo
echo "| instructions per report line, 100,000 nouns (callgrind) | loading | report | whole run |"
echo "| --- | ---: | ---: | ---: |"
# irRow NAME WHOLE LOADING
irRow() {
  printf '| %s | %s | %s | %s |\n' "$1" "$(($3 / lines100k))" "$((($2 - $3) / lines100k))" \
    "$(($2 / lines100k))"
}
irRow "babble" "$irBabble" "$irBabbleLoad"
irRow "minimum (bench/minimum.c)" "$irMinimum" "$irMinimumLoad"
irRow "floor (bench/floor.cc)" "$irFloor" "$irFloorLoad"

echo
echo "| target | measured | goal | verdict |"
echo "| --- | ---: | --- | --- |"
target() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$(verdict "$2" "$4" "$5")"; }
target "1. reader: wc -w time / babble time" "$(ratio "$(median wc256)" "$(median babble256)")" \
  "at least 10" 10 -
target "1. reader: babble time / cat time" "$(ratio "$(median babble256)" "$(median cat256)")" \
  "at most 1.3" - 1.3
target "1. reader: peak RSS (MiB)" "$(mib "$rss256")" "under 8" - 7.99
target "2. report: babble / floor, /dev/null" \
  "$(ratio "$(median babble1M-null)" "$(median floor1M-null)")" "at most 1.10" - 1.10
target "2. report: babble / floor, a file" \
  "$(ratio "$(median babble1M-file)" "$(median floor1M-file)")" "at most 1.05" - 1.05
target "2. report: instructions, whole run, babble / minimum" \
  "$(ratio "$irBabble" "$irMinimum")" "at most 2" - 2
target "2. report: the same, stretch" "$(ratio "$irBabble" "$irMinimum")" "at most 1.5" - 1.5
target "2. report: peak RSS / (input + 4 MiB), 1M nouns" \
  "$(ratio "$rss1M" "$(echo "$size1M / 1024 + 4096" | bc)")" "at most 1" - 1
target "5. memory: peak RSS / input size, 20M one-byte words" \
  "$(ratio "$rssOnes" "$(echo "$sizeOnes / 1024" | bc)")" "at most 1.5" - 1.5
if [ "${SPARSE:-1}" != 0 ]; then
  target "5. memory: peak RSS (MiB), 6 GiB NUL count token" "$(mib "$rssSparseCount")" "under 8" - 7.99
  target "5. memory: peak RSS (MiB), 6 GiB NUL token after '<'" "$(mib "$rssSparseTag")" "under 8" - 7.99
  target "5. memory: peak RSS (MiB), 6 GiB NUL first token" "$(mib "$rssSparseFirst")" "under 8" - 7.99
fi
target "3. start-up: babble / empty main" "$(ratio "$(median babble-x100)" "$(median empty-x100)")" \
  "at most 1.1" - 1.1
target "3. start-up: the same, output.txt /dev/null (for comparison)" \
  "$(ratio "$(median babble-null-x100)" "$(median empty-x100)")" "-" - -
target "4. scaling: time, 1 GiB / 256 MiB of words" \
  "$(ratio "$(median babble1024)" "$(median babble256)")" "3.5 to 4.5" 3.5 4.5
target "4. scaling: cat's time, 1 GiB / 256 MiB (for comparison)" \
  "$(ratio "$(median cat1024)" "$(median cat256)")" "-" - -
target "4. scaling: time, 1M / 250k nouns" \
  "$(ratio "$(median babble1M-null)" "$(median babble250k-null)")" "3.5 to 4.5" 3.5 4.5
target "4. scaling: the floor's time, 1M / 250k lines (for comparison)" \
  "$(ratio "$(median floor1M-null)" "$(median floor250k-null)")" "-" - -
target "4. scaling: memory above start-up, 1M / 250k nouns" \
  "$(ratio "$((rss1M - rssExample))" "$((rss250k - rssExample))")" "3.5 to 4.5" 3.5 4.5
target "4. scaling: peak RSS growth, 256 MiB to 1 GiB of words (MiB)" \
  "$(mib "$((rss1024 - rss256))")" "under 1 (constant)" - 0.99
target "5. checker: wc -w time / babble-check time" \
  "$(ratio "$(median wc256)" "$(median check256)")" "at least 1" 1 -
target "5. checker: peak RSS growth, 256 MiB to 1 GiB of words (MiB)" \
  "$(mib "$((rssCheck1024 - rssCheck256))")" "under 1 (constant)" - 0.99
