// How WordNet's glosses use each word: its definitions and example
// sentences, over a million words of English written for a general reader,
// counted once for the rules that ask how a word is used (rules.h) and for
// the ranking (wordnet.h).
//
// A gloss is read as words of lower-case letters, anything else ending a
// word ("a dog's tail" is "a", "dog", "s", "tail"; "Paris" is "aris"). Two
// words stand together when one space alone parts them: "a dog" does, "a
// (big) dog" and "a; dog" do not.

#ifndef BABBLE_WORDS_GLOSS_USE_H_
#define BABBLE_WORDS_GLOSS_USE_H_

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "words/wordnet_files.h"

namespace babble {

struct GlossUse {
  std::int64_t uses = 0;  // every time a gloss has the word
  // As the first word of a compound noun of the database's index, the
  // compound's next word standing with it: "focal" in "focal point".
  std::int64_t startingCompounds = 0;
  // In the glosses of nouns alone, which say what things are and so count
  // them ("a domesticated animal", "bread made of ..."), and where a verb's
  // -s form ("rices") seldom stands:
  std::int64_t usesForNouns = 0;
  // right after a word that counts one thing ("a", "an", "one", "each",
  // "every", "another"), or after one and an adjective: "a dog", "an old
  // dog";
  std::int64_t afterOne = 0;
  // so after a word that points a thing out ("the", "this", "that",
  // "these", "those", "my", "your", "his", "her", "its", "our", "their").
  std::int64_t afterPointer = 0;
};

// By word; the keys point into the database's glosses.
using GlossUses = std::unordered_map<std::string_view, GlossUse>;

GlossUses glossUsesOf(const Database& database);

// What `uses` holds for `word`; all zero for a word no gloss has.
const GlossUse& glossUseOf(const GlossUses& uses, std::string_view word);

}  // namespace babble

#endif  // BABBLE_WORDS_GLOSS_USE_H_
