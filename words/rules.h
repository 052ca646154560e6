// The rules that choose babble's words, each part of speech's in one list.
//
// babble writes clauses of one shape: a subject, an optional adverb, a verb
// and an object, with a determiner and an adjective before a noun when a
// coin says so ("the old farmer quietly mends his fence"). A word fits when
// it reads as English in its place there. The lists at the end of rules.cc
// are the rules, one line each, named by what a word must be; the function
// each names, above them, says why. A word is chosen when it meets every
// rule of its part of speech, in order, and is not on the exclusion list
// (exclusions.h), tried last. The first rule it fails is the one that left
// it out.
//
// A word is judged by its most frequent sense, the one a reader takes it in;
// its frequency is how often WordNet's tagged texts use it in that part of
// speech (cntlist.rev).

#ifndef BABBLE_WORDS_RULES_H_
#define BABBLE_WORDS_RULES_H_

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "words/conjugation.h"
#include "words/exclusions.h"
#include "words/gloss_use.h"
#include "words/word_levels.h"
#include "words/wordnet_files.h"

namespace babble {

// The word lists' largest size of a common word: the sizes of
// wamerican-small, which a reader knows.
inline constexpr int kCommonLevel = 35;

// What the rules read.
struct Sources {
  const Database& database;
  const WordLevels& levels;
  const Exclusions& exclusions;
};

// What a verb's sense does to its object by force: strike it or throw it
// (a blow: hit, strike, throw, propel and every verb below them in
// WordNet's hierarchy), or take hold of it, push it or pull it (a grab:
// seize, hold, push, press, pull). With a person as the object, as any of
// babble's nouns may be, either reads as violence: "raps the girl",
// "pulls the kid".
enum class Force { None, Blow, Grab };

// The facts the rules need of the database as a whole, found once.
struct Context {
  Sources sources;
  DoubledVerbs doubledVerbs;  // from verb.exc
  // Lemmas that WordNet marks offensive in either of their two most
  // frequent senses, in any part of speech.
  std::unordered_set<std::string_view> offensive;
  GlossUses glossUses;
  std::unordered_map<std::uint32_t, Force> forceRoots;  // by verb synset offset
};

Context makeContext(const Sources& sources);

// A lemma of a part of speech, as the rules see it.
struct Candidate {
  Part part = Part::Noun;
  const Lemma* lemma = nullptr;
  const Synset* first = nullptr;  // its most frequent sense
  unsigned wordNumber = 0;        // of the lemma in `first`, from 1; 0 when spelled otherwise
};

Candidate candidateOf(const Context& context, Part part, const Lemma& lemma);

struct Rule {
  std::string_view name;  // what a word must be: "countable"
  bool (*keeps)(const Candidate& candidate, const Context& context);
};

// The rules every word must meet, tried first, and the rules of `part`,
// tried after them, each list in order; then the exclusion list.
std::span<const Rule> rulesOfEveryPart();
std::span<const Rule> rulesFor(Part part);
const Rule& exclusionRule();

// What the verb sense `sense` does by force: the Force of the nearest of
// the roots (rules.cc names them) that it is or that stands above it in
// WordNet's hierarchy of hypernyms; None when no root does. The rules leave
// out a verb whose most frequent sense is a blow or a grab; a verb with such
// a sense further down is read with a person as its object (reading/).
Force forceOf(const Context& context, const Synset& sense);

// The first rule that leaves the candidate out; null when it is chosen.
const Rule* ruleAgainst(const Candidate& candidate, const Context& context);

// The form babble writes: a verb in the third person singular, every other
// word as it is.
std::string writtenForm(const Candidate& candidate, const Context& context);

}  // namespace babble

#endif  // BABBLE_WORDS_RULES_H_
