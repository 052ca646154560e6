// Writes a benchmark workload into FILE:
//
//   make_workload words MEGABYTES FILE   ordinary words outside any list
//   make_workload nouns COUNT FILE       a list of COUNT nouns

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/workload.h"

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode != "words" && mode != "nouns") {
    std::fprintf(stderr, "usage: make_workload words MEGABYTES FILE | nouns COUNT FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) return 1;
  const long long amount = std::atoll(argv[2]);
  if (mode == "words") {
    babble::bench::writeWordsWorkload(out, amount);
  } else {
    babble::bench::writeNounsWorkload(out, amount);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
