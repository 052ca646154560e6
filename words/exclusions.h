// The words babble-words leaves out whatever the database says: the
// exclusion list, words/excluded.txt, which the build compiles in.
//
// The list is one word a line, in groups. A group opens with a line
// "[PARTS] REASON": PARTS is "all" or the parts of speech the group's words
// are left out of, joined by commas ("nouns", "verbs", "adjectives",
// "adverbs"), and REASON says why. A word is a lemma, as WordNet writes it
// ("kiss", which leaves out "kisses"). Lines that begin with "#" and blank
// lines are comments.

#ifndef BABBLE_WORDS_EXCLUSIONS_H_
#define BABBLE_WORDS_EXCLUSIONS_H_

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "words/wordnet_files.h"

namespace babble {

struct Exclusions {
  std::array<std::unordered_set<std::string_view>, 4> words;  // indexed by Part

  bool excludes(Part part, std::string_view lemma) const {
    return words[static_cast<std::size_t>(part)].contains(lemma);
  }
};

// The text of words/excluded.txt.
std::string_view excludedWordsText();

// The exclusion list written in `text`, which must outlive it. False, with
// `error` naming the line, when a line is not a group's heading, a comment
// or a word of lower-case letters, or a word stands twice for one part.
bool parseExclusions(std::string_view text, Exclusions& exclusions, std::string& error);

}  // namespace babble

#endif  // BABBLE_WORDS_EXCLUSIONS_H_
