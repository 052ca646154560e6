// A vocabulary for babble and the input.txt that holds it.
//
// A Vocabulary has one list of words per category, in category order. The
// articles and conjunctions are short fixed lists of this program's own
// (WordNet has no such words). The preposition list is empty: babble never
// writes a preposition, so the list would only lengthen its report. The file is written as babble
// reads it: each list is its tag, a space, the count with a closing bracket
// and then its words, ten to a line, with a blank line between lists and a
// newline at the end, so that no tag or word stands last without whitespace
// after it.

#ifndef BABBLE_WORDS_WORD_LIST_H_
#define BABBLE_WORDS_WORD_LIST_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/category.h"
#include "lexicon/lexicon.h"

namespace babble {

// babble picks a word with a draw from 0 to 32767 modulo the count, so a
// word after the first kIndexedWords of a list would never be written.
inline constexpr int kMaxListWords = static_cast<int>(kIndexedWords);

// How many words to choose, at most, for each category drawn from WordNet.
struct WordLimits {
  int nouns = 837;
  int adjectives = 573;
  int verbs = 153;
  int adverbs = 22;
};

struct Vocabulary {
  std::array<std::vector<std::string>, kCategoryCount> lists;  // indexed by WordCategory

  std::vector<std::string>& operator[](WordCategory category) {
    return lists[static_cast<std::size_t>(category)];
  }
  const std::vector<std::string>& operator[](WordCategory category) const {
    return lists[static_cast<std::size_t>(category)];
  }
};

// The fixed words of `category`: empty for the categories WordNet supplies.
std::span<const std::string_view> fixedWords(WordCategory category);

// Sets the article, preposition and conjunction lists to their fixed words
// (none for the prepositions).
void addFixedWords(Vocabulary& vocabulary);

// The text of the input.txt that holds `vocabulary`.
std::string formatWordLists(const Vocabulary& vocabulary);

}  // namespace babble

#endif  // BABBLE_WORDS_WORD_LIST_H_
