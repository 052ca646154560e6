// The benchmark workloads: input files of a given size, the same bytes on
// every run and machine.

#ifndef BABBLE_BENCH_WORKLOAD_H_
#define BABBLE_BENCH_WORKLOAD_H_

#include <cstdio>

namespace babble::bench {

// About `megabytes` MiB of ordinary words outside any list, after a few small
// lists (nouns and verbs included) and before a last one.
void writeWordsWorkload(std::FILE* out, long long megabytes);

// A list of `count` nouns, among a few small lists.
void writeNounsWorkload(std::FILE* out, long long count);

}  // namespace babble::bench

#endif  // BABBLE_BENCH_WORKLOAD_H_
