// Micro-benchmarks of babble's stages, on workloads made in temporary files:
// the reader, loading a large list, the report and generation.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/workload.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/reader.h"
#include "report/inventory.h"
#include "textio/text_stream.h"

namespace babble {
namespace {

// A temporary file holding a workload; rewound for every pass.
struct Workload {
  std::FILE* file = std::tmpfile();
  long long size = 0;

  template <typename Write>
  explicit Workload(Write write) {
    write(file);
    std::fflush(file);
    size = std::ftell(file);
  }
  ~Workload() { std::fclose(file); }

  // The workload's bytes, read once into memory.
  std::string bytes() const {
    std::string all(static_cast<std::size_t>(size), '\0');
    std::rewind(file);
    all.resize(std::fread(all.data(), 1, all.size(), file));
    return all;
  }
};

const Workload& words64() {
  static const Workload w([](std::FILE* f) { bench::writeWordsWorkload(f, 64); });
  return w;
}

const Workload& nouns1M() {
  static const Workload w([](std::FILE* f) { bench::writeNounsWorkload(f, 1000000); });
  return w;
}

Lexicon loaded(std::string_view bytes) {
  Lexicon lexicon;
  TextInput in;
  in.attach(bytes);
  Token token;
  loadLexicon(in, token, lexicon);
  return lexicon;
}

// Every token read and kept, the way words inside a list are.
void BM_ReadTokens(benchmark::State& state) {
  const std::string bytes = words64().bytes();
  Token token;
  for (auto _ : state) {
    TextInput in;
    in.attach(bytes);
    do readToken(in, token);
    while (!in.endOfFile() && !in.failed());
    benchmark::DoNotOptimize(token);
  }
  state.SetBytesProcessed(state.iterations() * words64().size);
}
BENCHMARK(BM_ReadTokens)->Unit(benchmark::kMillisecond);

// Loading a file that is nearly all tokens outside any list.
void BM_LoadOutsideLists(benchmark::State& state) {
  const std::string bytes = words64().bytes();
  for (auto _ : state) benchmark::DoNotOptimize(loaded(bytes));
  state.SetBytesProcessed(state.iterations() * words64().size);
}
BENCHMARK(BM_LoadOutsideLists)->Unit(benchmark::kMillisecond);

void BM_LoadLargeList(benchmark::State& state) {
  const std::string bytes = nouns1M().bytes();
  for (auto _ : state) benchmark::DoNotOptimize(loaded(bytes));
  state.SetBytesProcessed(state.iterations() * nouns1M().size);
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_LoadLargeList)->Unit(benchmark::kMillisecond);

// The report of a million nouns, each line flushed to /dev/null.
void BM_Report(benchmark::State& state) {
  const Lexicon lexicon = loaded(nouns1M().bytes());
  for (auto _ : state) {
    TextOutput out;
    out.open("/dev/null");
    printInventory(lexicon, out);
  }
  state.SetItemsProcessed(state.iterations() * 1000007);  // lines
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond);

// The floor for BM_Report: the same lines, one bare write call each.
void BM_ReportFloor(benchmark::State& state) {
  const Lexicon lexicon = loaded(nouns1M().bytes());
  const WordList& nouns = lexicon[WordCategory::Noun];
  std::string line;
  for (auto _ : state) {
    const int fd = open("/dev/null", O_WRONLY);
    std::size_t position = 0;
    for (std::int32_t i = 0; i < nouns.count; ++i) {
      line.assign(nextWord(nouns, position));
      line += "\r\n";
      benchmark::DoNotOptimize(write(fd, line.data(), line.size()));
    }
    close(fd);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ReportFloor)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
  const Lexicon lexicon = loaded(nouns1M().bytes());
  std::uint32_t seed = 1;
  for (auto _ : state) {
    srand(seed++);
    TextOutput out;
    out.open("/dev/null");
    generateText(lexicon, out);
  }
  state.SetItemsProcessed(state.iterations() * kPassCount);
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace babble

BENCHMARK_MAIN();
