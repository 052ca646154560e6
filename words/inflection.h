// The forms English spelling makes of a word: the -s form of a noun or a
// verb, the plurals a noun may have, and the words a form may come from.
// Irregular forms are WordNet's exception lists' business, not these.

#ifndef BABBLE_WORDS_INFLECTION_H_
#define BABBLE_WORDS_INFLECTION_H_

#include <string>
#include <string_view>
#include <vector>

namespace babble {

// The -s form of a noun or a verb: dogs, sees; boxes, watches (after s, x,
// z, ch or sh); cities, carries (after a consonant and y, which turns into
// ie), but plays; heroes, goes (after a consonant and o), but radios.
std::string withEndingS(std::string_view base);

// The plurals spelling alone may give `noun`: its -s form and its plain
// "s" form (monarchs, pianos beside heroes), "-men" for "-man", and "-ves"
// for "-f" and "-fe" (wolves, knives).
std::vector<std::string> regularPlurals(std::string_view noun);

// `plural` is a Latin or Greek plural of `singular`: bacteria of bacterium,
// algae of alga, fungi of fungus, criteria of criterion, crises of crisis,
// indices of index.
bool isLearnedPlural(std::string_view plural, std::string_view singular);

// The words `word` can come from by dropping `ending`, as spelling allows:
// "larger" from large, "bigger" from big, "happier" from happy, "writing"
// from write. None when the word does not end so, or too little is left.
std::vector<std::string> stemsBefore(std::string_view word, std::string_view ending);

// The adjectives an "-ly" adverb can come from: quickly from quick, happily
// from happy, gently from gentle, basically from basic, fully from full,
// truly from true.
std::vector<std::string> adjectivesOfAdverb(std::string_view adverb);

}  // namespace babble

#endif  // BABBLE_WORDS_INFLECTION_H_
