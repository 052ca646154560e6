// sample-clauses: the clauses babble writes from a word list, for the seeds
// given, one clause a line and numbered, for a reader to judge.
//
// Usage: sample-clauses FILE COUNT SEED...
// For each seed in turn, the text babble writes with FILE as its input.txt
// when the clock gives that seed, cut into its clauses: a clause ends before
// a conjunction of FILE's list or with a full stop, which are left out. The
// first COUNT clauses are printed. Exit status 2 on a usage error or when
// FILE cannot be read.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/reader.h"
#include "textio/text_stream.h"

namespace {

bool keep(void* context, std::string_view bytes) {
  static_cast<std::string*>(context)->append(bytes);
  return true;
}

// babble's text for `seed`.
std::string textOf(const babble::Lexicon& lexicon, std::uint32_t seed) {
  std::string text;
  babble::TextOutput out;
  out.attach(keep, &text);
  babble::srand(seed);
  babble::generateText(lexicon, out);
  out.close();
  return text;
}

bool isConjunction(const babble::Lexicon& lexicon, std::string_view word) {
  const babble::WordList& list = lexicon[babble::WordCategory::Conjunction];
  for (std::int32_t i = 0; i < list.count; ++i) {
    if (babble::wordAt(list, i) == word) return true;
  }
  return false;
}

// Appends the clauses of `text` to `clauses`. A clause is the words that
// show, one space between them: an empty word (of a list cut short) is none,
// also before a full stop.
void cutIntoClauses(const babble::Lexicon& lexicon, std::string_view text,
                    std::vector<std::string>& clauses) {
  std::string clause;
  const auto end = [&] {
    if (!clause.empty()) clauses.push_back(clause);
    clause.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    const std::size_t stop = std::min(text.find_first_of(" \t\r\n", start), text.size());
    std::string_view word = text.substr(start, stop - start);
    at = stop;
    const bool fullStop = word.ends_with('.');
    if (fullStop) word.remove_suffix(1);
    if (!word.empty()) {
      if (isConjunction(lexicon, word)) {
        end();
        continue;
      }
      if (!clause.empty()) clause += ' ';
      clause += word;
    }
    if (fullStop) end();
  }
  end();
}

int usage() {
  std::fputs("Usage: sample-clauses FILE COUNT SEED...\n", stderr);
  return 2;
}

template <typename Number>
bool parse(const char* text, Number& value) {
  const std::string_view field(text);
  const auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), value);
  return !field.empty() && status == std::errc() && end == field.data() + field.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  if (argc < 4 || !parse(argv[2], count)) return usage();
  // Every seed is checked, also those after the first COUNT clauses.
  std::vector<std::uint32_t> seeds(static_cast<std::size_t>(argc - 3));
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    if (!parse(argv[i + 3], seeds[i])) return usage();
  }
  babble::TextInput in;
  in.open(argv[1]);
  babble::Token token;
  babble::Lexicon lexicon;
  babble::loadLexicon(in, token, lexicon);
  // A file that opens but cannot be read (a directory) fails as one that
  // does not open.
  if (in.readError()) {
    std::fprintf(stderr, "sample-clauses: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<std::string> clauses;
  for (std::size_t i = 0; i < seeds.size() && clauses.size() < count; ++i) {
    cutIntoClauses(lexicon, textOf(lexicon, seeds[i]), clauses);
  }
  for (std::size_t i = 0; i < clauses.size() && i < count; ++i) {
    std::printf("%zu. %s\n", i + 1, clauses[i].c_str());
  }
  return 0;
}
