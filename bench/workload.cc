/*
 * Builds benchmark inputs as a few small lists, a bulk of made-up words and a closing list of
 * prepositions. Both writers collect text in memory and spill it whenever it reaches 1 MiB, so
 * memory use stays flat at any size. Each call starts its own generator from the same state, so
 * equal arguments give equal bytes.
 */
#include "bench/workload.h"

#include <cstdint>
#include <string>

namespace babble::bench {
namespace {

// A fixed little generator of its own, so that the files never change.
struct Words {
  std::uint32_t state = 12345;

  std::uint32_t next() {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so they are dropped before
    // callers take a remainder.
    return state >> 8;
  }

  // A pronounceable word of two to four syllables.
  std::string word() {
    static const char* const kSyllables[] = {"ba",  "ro",  "ten", "mi",  "qua", "sel",
                                             "dor", "fi",  "lu",  "ver", "pa",  "ston",
                                             "ki",  "mar", "ne",  "gol"};
    std::string w;
    for (std::uint32_t n = 2 + next() % 3; n > 0; --n) w += kSyllables[next() % 16];
    return w;
  }
};

constexpr char kSmallLists[] =
    "<verbs 3 sees finds carries\n<articles 2 the a\n<adjectives 2 red quiet\n"
    "<adverbs 2 slowly often\n<conjunctions 2 and but\n";
// The leading line feed ends a last line left open: 25 nouns break after the 10th and 20th, and
// the 25th is followed by a space.
constexpr char kLastList[] = "\n<prepositions 2 on under\n";
constexpr std::size_t kChunk = std::size_t{1} << 20;

void spill(std::string& text, std::FILE* out) {
  std::fwrite(text.data(), 1, text.size(), out);
  text.clear();
}

}  // namespace

void writeWordsWorkload(std::FILE* out, long long megabytes) {
  Words words;
  std::string text = std::string(kSmallLists) + "<nouns 3 dog cat bird\n";
  const auto size = static_cast<std::uint64_t>(megabytes) << 20;
  for (std::uint64_t written = 0; written < size;) {
    for (int i = 0; i < 12; ++i) {
      text += words.word();
      text += i < 11 ? ' ' : '\n';
    }
    if (text.size() >= kChunk) {
      // Only spilled bytes count, the small lists among them, so the bulk ends on a whole chunk
      // and slightly overshoots `size`.
      written += text.size();
      spill(text, out);
    }
  }
  text += kLastList;
  spill(text, out);
}

void writeNounsWorkload(std::FILE* out, long long count) {
  Words words;
  std::string text = std::string(kSmallLists) + "<nouns " + std::to_string(count) + "\n";
  for (long long i = 0; i < count; ++i) {
    text += words.word();
    text += i % 10 == 9 ? '\n' : ' ';
    if (text.size() >= kChunk) spill(text, out);
  }
  text += kLastList;
  spill(text, out);
}

}  // namespace babble::bench
