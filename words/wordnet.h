// Choosing babble's vocabulary from a WordNet 3.0 database.
//
// The database is a directory of WordNet's own files, in the formats of
// wndb(5WN) and cntlist(5WN): index.noun, index.verb, index.adj, index.adv,
// the four data files of the same names, cntlist.rev, noun.exc and verb.exc.
// Each file is read once, from start to end. Lines that begin with two spaces
// (the licence at the top of the index and data files) and lines that do not
// parse are skipped.
//
// Which words are chosen, in every part of speech:
//   - a word is a lemma of lower-case ASCII letters only, at least two of
//     them: one word, no hyphen, digit or apostrophe;
//   - its first sense, the most frequent one, decides what it is; the synset
//     of that sense must spell it in lower case too, so that a name such as
//     "Paris" (lemma "paris") is not taken for a common word;
//   - a word is left out when WordNet's usage domains mark one of its two
//     most frequent senses, in any part of speech, as disparaging, an ethnic
//     slur or an obscenity, or mark its first sense as a plural, an archaism,
//     a combining form, an intensifier or a trade name;
//   - a few words that these rules let through but that do not fit babble's
//     clauses are left out by name (wordnet.cc lists them and says why).
// Then, by category:
//   - nouns: the first sense is a person, animal, artifact, plant, food,
//     object or place (lexicographer files noun.person, noun.animal,
//     noun.artifact, noun.plant, noun.food, noun.object, noun.location); not
//     a plural (an inflected form of noun.exc, or a word ending in s after a
//     letter other than s, u, i, a or o: arms, but not glass or bus); and
//     not tagged more often as an adjective or an adverb ("young", "down"),
//     which is how a reader would take it;
//   - verbs: the first sense has, for this word, one of the frames
//     "Somebody ----s something", "Somebody ----s somebody", "Something
//     ----s somebody" or "Something ----s something"; the verb is written in
//     the third person singular (conjugation.h), a form that two verbs share
//     coming once;
//   - adjectives: the first sense is a descriptive adjective (adj.all), not
//     marked there as used only after the verb or the noun ((p), (ip)), and
//     its cluster is not one of numbers (cardinal, ordinal) or quantifiers
//     (its head's gloss says "quantifier"): "the old dog", never "the two
//     dog" or "the much dog";
//   - adverbs: an adverb of manner, "-ly" added to an adjective of the
//     database (quickly, happily, gently, basically, fully, truly), whose
//     first sense's gloss does not begin "to a" and speak of a degree or an
//     extent (extremely: "to a high degree or extent").
//
// Order: most frequent first. A word's frequency is the sum of the
// sense-tagged counts (cntlist.rev) of all its senses in its part of speech:
// how often the tagged texts used the word in that part of speech. The
// tagsense_cnt of the index files is no such count: it says how many senses
// were ever tagged. Equal frequencies, the many words never tagged included,
// go in byte order.

#ifndef BABBLE_WORDS_WORDNET_H_
#define BABBLE_WORDS_WORDNET_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "words/word_list.h"

namespace babble {

inline constexpr std::string_view kDefaultDatabase = "/usr/share/wordnet";

// Fills the noun, adjective, verb and adverb lists of `vocabulary` from the
// database in `directory`, each with at most its limit of words. False, with
// `error` naming the file and the reason, when a file cannot be read.
bool chooseWords(const std::filesystem::path& directory, const WordLimits& limits,
                 Vocabulary& vocabulary, std::string& error);

}  // namespace babble

#endif  // BABBLE_WORDS_WORDNET_H_
