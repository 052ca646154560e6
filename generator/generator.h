// The clause generator: babble's text, written into "output.txt".
//
// Each of kPassCount passes writes one clause, then either a conjunction (the
// sentence runs on into the next pass) or a full stop, sometimes followed by
// a paragraph break: a newline, a flush and a tab. A clause is a subject noun
// phrase, an optional adverb, a verb and an object noun phrase; a noun phrase
// is a noun, with an article and an adjective before it when a coin says so.
// Every word goes out as a space and the word's written text.
//
// Draws are made in a fixed order, each only when its step is reached, so the
// seed and the lists determine the whole text. A coin is one draw, true when
// odd; a word is word (draw mod count) of its list. The preposition list is
// never drawn from.
//
// Lists without words: when the noun or the verb count is zero or less, no
// clause can be built, and nothing is written. Any other list without words
// still takes its draw, so the rest of the text does not shift, and writes
// nothing for that word.

#ifndef BABBLE_GENERATOR_GENERATOR_H_
#define BABBLE_GENERATOR_GENERATOR_H_

#include <functional>

#include "lexicon/lexicon.h"
#include "textio/text_stream.h"

namespace babble {

inline constexpr int kPassCount = 48;

// Generates with draws from the seeded generator of random.h.
void generateText(const Lexicon& lexicon, TextOutput& out);

// Generates with every draw taken from `draw` (each a value from 0 to 32767),
// so that tests can script the coins and the picks.
void generateTextWith(const Lexicon& lexicon, TextOutput& out, const std::function<int()>& draw);

}  // namespace babble

#endif  // BABBLE_GENERATOR_GENERATOR_H_
