#include "words/gloss_use.h"

#include <algorithm>
#include <array>
#include <vector>

namespace babble {
namespace {

constexpr std::array<std::string_view, 6> kCountingWords = {"a",    "an",    "one",
                                                            "each", "every", "another"};
constexpr std::array<std::string_view, 12> kPointingWords = {
    "the", "this", "that", "these", "those", "my", "your", "his", "her", "its", "our", "their"};

template <typename Words>
bool isOneOf(const Words& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A word of a gloss, and whether one space alone parts it from the word
// before.
struct GlossWord {
  std::string_view text;
  bool joined = false;
};

// Fills `words` with the words of `gloss`, in order.
void readWords(std::string_view gloss, std::vector<GlossWord>& words) {
  words.clear();
  std::size_t end = 0;
  for (std::size_t at = 0; at < gloss.size();) {
    while (at < gloss.size() && !isLowerLetter(gloss[at])) ++at;
    if (at == gloss.size()) break;
    const bool joined = !words.empty() && at == end + 1 && gloss[end] == ' ';
    const std::size_t first = at;
    while (at < gloss.size() && isLowerLetter(gloss[at])) ++at;
    words.push_back({gloss.substr(first, at - first), joined});
    end = at;
  }
}

// What a word is, found once a word.
enum class Kind : unsigned char { Other, Counting, Pointing, Adjective };

// The compound nouns of two words of the index, by their first word: "focal"
// gives "point", "length" and more, in byte order.
using Compounds = std::unordered_map<std::string_view, std::vector<std::string_view>>;

Compounds compoundsOf(const Database& database) {
  Compounds compounds;
  for (const Lemma& lemma : database[Part::Noun].lemmas) {
    const std::size_t underscore = lemma.text.find('_');
    if (underscore == std::string_view::npos) continue;
    const std::string_view second = lemma.text.substr(underscore + 1);
    if (second.find('_') == std::string_view::npos) {
      compounds[lemma.text.substr(0, underscore)].push_back(second);
    }
  }
  for (auto& [first, seconds] : compounds) std::sort(seconds.begin(), seconds.end());
  return compounds;
}

// A word's counts so far, and what it is: one of kCountingWords or
// kPointingWords, or an adjective of the index, and then the second words
// of the compounds it begins.
struct Tally {
  GlossUse use;
  Kind kind = Kind::Other;
  const std::vector<std::string_view>* compounds = nullptr;
};

using Tallies = std::unordered_map<std::string_view, Tally>;

Tally& tallyOf(const Database& database, const Compounds& compounds, Tallies& tallies,
               std::string_view word) {
  const auto [entry, added] = tallies.try_emplace(word);
  if (added) {
    Tally& tally = entry->second;
    if (isOneOf(kCountingWords, word)) {
      tally.kind = Kind::Counting;
    } else if (isOneOf(kPointingWords, word)) {
      tally.kind = Kind::Pointing;
    } else if (findLemma(database, Part::Adjective, word) != nullptr) {
      tally.kind = Kind::Adjective;
      const auto found = compounds.find(word);
      if (found != compounds.end()) tally.compounds = &found->second;
    }
  }
  return entry->second;
}

// Whether a word counts or points out words[i], read past an adjective
// between ("a big dog"): Counting, Pointing or Other.
Kind determinerOf(const std::vector<GlossWord>& words, const std::vector<Tally*>& tallies,
                  std::size_t i) {
  if (i == 0 || !words[i].joined) return Kind::Other;
  const Kind before = tallies[i - 1]->kind;
  if (before == Kind::Counting || before == Kind::Pointing) return before;
  if (before == Kind::Adjective && i >= 2 && words[i - 1].joined) {
    const Kind first = tallies[i - 2]->kind;
    if (first == Kind::Counting || first == Kind::Pointing) return first;
  }
  return Kind::Other;
}

}  // namespace

GlossUses glossUsesOf(const Database& database) {
  const Compounds compounds = compoundsOf(database);
  Tallies tallies;
  tallies.reserve(std::size_t{1} << 17);  // WordNet 3.0's glosses hold some 55,000 words
  std::vector<GlossWord> words;
  std::vector<Tally*> row;  // the tallies of `words`
  for (Part part : kParts) {
    for (const Synset& synset : database[part].synsets) {
      readWords(synset.gloss, words);
      row.clear();
      for (const GlossWord& word : words)
        row.push_back(&tallyOf(database, compounds, tallies, word.text));
      for (std::size_t i = 0; i < words.size(); ++i) {
        GlossUse& use = row[i]->use;
        ++use.uses;
        if (part == Part::Noun) {
          ++use.usesForNouns;
          const Kind determiner = determinerOf(words, row, i);
          if (determiner == Kind::Counting) ++use.afterOne;
          if (determiner == Kind::Pointing) ++use.afterPointer;
        }
        const std::vector<std::string_view>* seconds = row[i]->compounds;
        if (seconds != nullptr && i + 1 < words.size() && words[i + 1].joined &&
            std::binary_search(seconds->begin(), seconds->end(), words[i + 1].text)) {
          ++use.startingCompounds;
        }
      }
    }
  }
  GlossUses uses;
  uses.reserve(tallies.size());
  for (const auto& [word, tally] : tallies) uses.emplace(word, tally.use);
  return uses;
}

const GlossUse& glossUseOf(const GlossUses& uses, std::string_view word) {
  static const GlossUse kUnused;
  const auto found = uses.find(word);
  return found == uses.end() ? kUnused : found->second;
}

}  // namespace babble
