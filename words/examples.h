// WordNet's example sentences, read for what an adverb is said of.
//
// A gloss holds its examples in double quotes, after the definition:
// "with rapid movements; \"he works quickly\"". babble puts an adverb before
// any verb, of anyone, so the adverbs it can use are those of how somebody
// does something, and the examples show them: beside a verb of action, that
// a person does ("he works quickly", "she spoke softly to the child").
// Others show otherwise, where the definition does not: "differently" goes
// with knowing ("very soon you will know differently"), "dearly" with
// loving ("I would dearly love to know"), "radically" with an adjective
// ("a radically different approach"), "adequately" with a state ("he was
// adequately prepared"), and "brilliantly" with things that shine ("the
// stars shone brilliantly").
//
// An example is read with a little grammar, as words of letters in lower
// case, a comma, a semicolon or other punctuation ending a clause:
//   - the adverb's verb is the word right after it, or else the nearest
//     word before it in its clause ("he spoke softly"), or else after it
//     ("bravely he went"), that is a form of a verb of the index (by
//     verb.exc, or by -s, -es, -ed or -ing) and read as one: the tagged
//     texts use the verb at least as often as the same spelling in any
//     other part of speech, and no "the" or "his" stands before it;
//   - a verb of action is one whose most frequent sense is not of the
//     mind, feeling, a state or the weather (the lexicographer files
//     verb.cognition, verb.emotion, verb.stative, verb.weather); a verb of
//     the senses is, since watching and listening are done;
//   - somebody does it when a personal pronoun, or a noun whose most
//     frequent sense is a person, stands before the verb;
//   - an adverb after a form of "be", "seem", "look", "become" or "get",
//     or right before an adjective that is no verb, is said of a state or
//     of a quality, not of a deed.

#ifndef BABBLE_WORDS_EXAMPLES_H_
#define BABBLE_WORDS_EXAMPLES_H_

#include <span>
#include <string_view>
#include <vector>

#include "words/wordnet_files.h"

namespace babble {

// The examples of `gloss`, without their quotes: the text between each
// pair of double quotes.
std::vector<std::string_view> examplesOf(std::string_view gloss);

// Whether `example` has one of `adverbs` (words of lower-case letters) with
// a verb of action that a person does, as read above.
bool showsSomebodyActing(const Database& database, std::string_view example,
                         std::span<const std::string_view> adverbs);

}  // namespace babble

#endif  // BABBLE_WORDS_EXAMPLES_H_
