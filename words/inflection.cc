/*
 * Works on spelling alone, with no dictionary at hand. The functions that return a list give
 * candidates, some of them no English words, which a caller has to look up; verbFormOf in
 * examples.cc takes the first stem that fits, so their order counts.
 */
#include "words/inflection.h"

#include <algorithm>
#include <array>
#include <utility>

namespace babble {
namespace {

// The letter y is no vowel here.
bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Ends in a hissing sound that needs a syllable of its own before the s.
bool endsInSibilant(std::string_view base) {
  return base.ends_with('s') || base.ends_with('x') || base.ends_with('z') ||
         base.ends_with("ch") || base.ends_with("sh");
}

// The last letter is `letter` and the one before it a consonant.
bool endsInConsonantAnd(std::string_view base, char letter) {
  // The size test comes first, since a word of one letter has none before its last.
  return base.size() >= 2 && base.back() == letter && !isVowel(base[base.size() - 2]);
}

}  // namespace

std::string withEndingS(std::string_view base) {
  std::string form(base);
  if (endsInSibilant(base) || endsInConsonantAnd(base, 'o')) {
    form += "es";
  } else if (endsInConsonantAnd(base, 'y')) {
    // "carry" becomes "carri" and then "carries".
    form.back() = 'i';
    form += "es";
  } else {
    form += 's';
  }
  return form;
}

std::vector<std::string> regularPlurals(std::string_view noun) {
  const std::string base(noun);
  std::vector<std::string> plurals = {withEndingS(noun)};
  // Skipped when both forms agree: "dog" gives "dogs" once, "hero" gives "heroes" and "heros".
  if (plurals.front() != base + "s") plurals.push_back(base + "s");
  // The endings are not checked further, so "human" gives "humen" beside "humans".
  if (base.ends_with("man")) plurals.push_back(base.substr(0, base.size() - 3) + "men");
  if (base.ends_with('f')) plurals.push_back(base.substr(0, base.size() - 1) + "ves");
  if (base.ends_with("fe")) plurals.push_back(base.substr(0, base.size() - 2) + "ves");
  return plurals;
}

bool isLearnedPlural(std::string_view plural, std::string_view singular) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEndings = {{
      {"um", "a"},
      {"a", "ae"},
      {"us", "i"},
      {"on", "a"},
      {"is", "es"},
      {"ex", "ices"},
      {"ix", "ices"},
  }};
  // What stands before the two endings must be the same: "indices" less "ices" and "index" less
  // "ex" both leave "ind". The ends_with tests run first, so that no size subtraction wraps below
  // zero.
  return std::any_of(kEndings.begin(), kEndings.end(), [&](const auto& ending) {
    const auto [one, many] = ending;
    return singular.ends_with(one) && plural.ends_with(many) &&
           plural.size() - many.size() == singular.size() - one.size() &&
           plural.substr(0, plural.size() - many.size()) ==
               singular.substr(0, singular.size() - one.size());
  });
}

std::vector<std::string> stemsBefore(std::string_view word, std::string_view ending) {
  std::vector<std::string> stems;
  // At least two letters must remain, as the test for a doubled letter reads the last two of the
  // stem.
  if (!word.ends_with(ending) || word.size() < ending.size() + 2) return stems;
  const std::string stem(word.substr(0, word.size() - ending.size()));
  stems.push_back(stem);
  stems.push_back(stem + "e");
  // "bigger" less "er" gives "bigg", "bigge" and then "big"; the undoubled stem is added to the
  // others and replaces none, so "falling" still yields "fall".
  if (stem[stem.size() - 1] == stem[stem.size() - 2]) {
    stems.push_back(stem.substr(0, stem.size() - 1));
  }
  if (stem.back() == 'i') stems.push_back(stem.substr(0, stem.size() - 1) + "y");
  return stems;
}

std::vector<std::string> adjectivesOfAdverb(std::string_view adverb) {
  std::vector<std::string> stems;
  if (!adverb.ends_with("ly")) return stems;
  const std::string base(adverb.substr(0, adverb.size() - 2));
  // Here no least length is asked: "ly" alone leaves an empty base, which goes into the list too.
  stems.push_back(base);
  if (base.ends_with('i')) stems.push_back(base.substr(0, base.size() - 1) + "y");
  stems.push_back(base + "le");
  if (base.ends_with("al")) stems.push_back(base.substr(0, base.size() - 2));
  // For adverbs that lost an l: "fully" leaves "ful", which gives "full".
  stems.push_back(base + "l");
  if (base.ends_with('u')) stems.push_back(base + "e");
  return stems;
}

}  // namespace babble
