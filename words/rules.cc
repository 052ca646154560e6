#include "words/rules.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

#include "words/examples.h"
#include "words/inflection.h"

namespace babble {
namespace {

// ---- The numbers and names the rules use ------------------------------------

// Another part of speech this many times as frequent is how a reader takes
// the word: "times" is a plural noun, "patient" a noun, "up" an adverb. A
// noun goes already when an adjective or adverb of its spelling is used
// more: without a determiner, before the verb, it reads as a modifier
// ("young sees the dog", "total sees the dog").
constexpr std::int64_t kOtherPartRatio = 3;

// Usage domains (the targets of ";u" pointers) that leave a word out when
// they mark one of its two most frequent senses: "coon", "dick".
constexpr std::array<std::string_view, 3> kOffensiveUsages = {"disparagement", "ethnic_slur",
                                                              "obscenity"};
constexpr std::size_t kOffensiveReach = 2;

// Usage domains that leave a word out when they mark its first sense: not in
// the plain present-day American use of a word babble can put in a clause.
constexpr std::array<std::string_view, 19> kUnfitUsages = {
    "plural",
    "archaism",
    "combining_form",
    "intensifier",
    "trade_name",
    "trademark",
    "slang",
    "euphemism",
    "United_Kingdom",
    "dialect",
    "regionalism",
    "French",
    "Yiddish",
    "comparative",
    "superlative",
    "street_name",
    "abbreviation",
    "acronym",
    "African_American_Vernacular_English",
};

// Lexicographer files of nouns: noun.person, noun.animal, noun.artifact,
// noun.plant and noun.object. Not noun.food, whose words are mostly stuffs
// or meals ("fruit", "breakfast"), nor noun.location, whose words are
// mostly regions or ideas of place ("countryside", "origin", "heaven").
constexpr std::array<unsigned, 5> kConcreteNounFiles = {18, 5, 6, 20, 17};
constexpr unsigned kDescriptiveAdjectiveFile = 0;  // adj.all

// The verb frame of a deed done to a person as a plain object: "Somebody
// ----s somebody".
constexpr std::array<unsigned, 1> kPersonObjectFrame = {9};
// Frames with a clause, an infinitive or an -ing form after the verb:
// "Somebody ----s that CLAUSE", "Somebody ----s to INFINITIVE", ...
constexpr std::array<unsigned, 9> kClauseFrames = {24, 25, 26, 28, 29, 32, 33, 34, 35};

// Adjective markers: (a) only before a noun, the limiting adjectives
// (former, latter, own, mere); (p) only after a verb (afraid); (ip) only
// right after the noun (galore).
constexpr std::array<std::string_view, 3> kOneSidedMarkers = {"a", "p", "ip"};

// A noun a reader may not know unless a sense of it is used this often in
// the tagged texts, or it is in SCOWL's lists of everyday words (size 20):
// "curio", "photon" and "cleat" are only in the larger common lists (size
// 35), and the tagged texts use them once or twice. The tagged texts are
// small, and so is the floor: it leaves out "spider" and "niece" too.
constexpr int kEverydayLevel = 20;
constexpr std::int64_t kLeastTaggedSense = 3;

// A noun is a mass noun when the glosses of nouns use it bare, as in "made
// of milk", more than this many times as often as with "a" or as a plural;
// it is judged so once they use it this often.
constexpr std::int64_t kBarePerCounted = 5;
constexpr std::int64_t kLeastNounUses = 10;

// An adjective almost always in a set phrase: of its uses in the glosses,
// once there are this many, this share or more begins a compound noun of
// the index ("focal point", "connective tissue").
constexpr std::int64_t kLeastAdjectiveUses = 5;
constexpr std::int64_t kPhraseShareNumerator = 3;
constexpr std::int64_t kPhraseShareDenominator = 4;

// The verb senses at the top of each kind of force, by lemma and sense
// number: the first senses of "hit" (cause to move by striking), "hit"
// (come into sudden contact with), "hit" (deal a blow to), "strike"
// (deliver a sharp blow), "throw" and "propel"; "seize", "hold" (in one's
// hands or grip), "push", "press" and "pull".
struct ForceRoot {
  std::string_view lemma;
  std::size_t sense;  // from 1
  Force force;
};
constexpr std::array<ForceRoot, 11> kForceRoots = {{
    {"hit", 1, Force::Blow},
    {"hit", 2, Force::Blow},
    {"hit", 3, Force::Blow},
    {"strike", 1, Force::Blow},
    {"throw", 1, Force::Blow},
    {"propel", 1, Force::Blow},
    {"seize", 1, Force::Grab},
    {"hold", 2, Force::Grab},
    {"push", 1, Force::Grab},
    {"press", 1, Force::Grab},
    {"pull", 1, Force::Grab},
}};
// How far up the hierarchy a root is looked for: WordNet's verb hierarchy
// is a dozen levels deep at most, and a damaged database may loop.
constexpr int kForceReach = 16;

constexpr unsigned kStativeVerbFile = 42;  // verb.stative
constexpr unsigned kEmotionVerbFile = 37;  // verb.emotion
// Lexicographer files of verbs done to the body, by touch or by eating:
// verb.body, verb.consumption and verb.contact.
constexpr std::array<unsigned, 3> kBodilyVerbFiles = {29, 34, 35};
constexpr unsigned kPersonNounFile = 18;  // noun.person

template <typename Array, typename Value>
bool contains(const Array& array, const Value& value) {
  return std::find(array.begin(), array.end(), value) != array.end();
}

// ---- Spelling ---------------------------------------------------------------

// The marker of an adjective's word: "p" for "afraid(p)", empty for none.
std::string_view markerOf(std::string_view word) {
  const std::size_t paren = word.find('(');
  if (paren == std::string_view::npos || !word.ends_with(')')) return {};
  return word.substr(paren + 1, word.size() - paren - 2);
}

// ---- Reading the database -------------------------------------------------

const Database& databaseOf(const Context& context) { return context.sources.database; }

std::int64_t frequencyIn(const Context& context, Part part, std::string_view word) {
  return frequencyOf(databaseOf(context), part, word);
}

// In the word lists up to the size of a common word.
bool isCommonWord(const Context& context, std::string_view text) {
  const int level = context.sources.levels.levelOf(text);
  return level != 0 && level <= kCommonLevel;
}

// `word` is an inflected form on the exception list, of a base other than
// itself.
bool isIrregularForm(const Exceptions& exceptions, std::string_view word) {
  const auto [from, to] = exceptions.basesOf.equal_range(word);
  return std::any_of(from, to, [&](const auto& entry) { return entry.second != word; });
}

// The plurals a noun may have: of spelling, and of noun.exc.
std::vector<std::string> pluralsOf(const Context& context, std::string_view noun) {
  std::vector<std::string> plurals = regularPlurals(noun);
  const auto [from, to] = databaseOf(context).nounExceptions.formsOf.equal_range(noun);
  for (auto it = from; it != to; ++it) plurals.emplace_back(it->second);
  return plurals;
}

// The synset that `pointer` leads to.
const Synset* targetOf(const Context& context, const Pointer& pointer) {
  return findSynset(databaseOf(context), pointer.part, pointer.offset);
}

// The synset, or its word number `word`, is a use of the language that one
// of `domains` names ("slang").
template <typename Domains>
bool usedAs(const Context& context, const Synset& synset, unsigned word, const Domains& domains) {
  return std::any_of(synset.pointers.begin(), synset.pointers.end(), [&](const Pointer& pointer) {
    if (pointer.symbol != ";u" || (pointer.source != 0 && pointer.source != word)) return false;
    const Synset* domain = targetOf(context, pointer);
    return domain != nullptr &&
           std::any_of(domain->words.begin(), domain->words.end(),
                       [&](std::string_view word) { return contains(domains, word); });
  });
}

// The head synset of an adjective's cluster: a satellite's similar-to
// pointer leads to it; a head is its own.
const Synset& clusterHeadOf(const Context& context, const Synset& synset) {
  if (synset.type == 's') {
    for (const Pointer& pointer : synset.pointers) {
      const Synset* head = pointer.symbol == "&" ? targetOf(context, pointer) : nullptr;
      if (head != nullptr) return *head;
    }
  }
  return synset;
}

bool hasFrame(const Candidate& word, const auto& frames) {
  return std::any_of(word.first->frames.begin(), word.first->frames.end(), [&](const Frame& frame) {
    return contains(frames, frame.number) && (frame.word == 0 || frame.word == word.wordNumber);
  });
}

// ---- The rules of every part of speech ---------------------------------------

// One word of lower-case ASCII letters, two or more: no hyphen, digit,
// apostrophe or space.
bool isOneWord(const Candidate& word, const Context&) {
  const std::string_view text = word.lemma->text;
  return text.size() >= 2 && std::all_of(text.begin(), text.end(), isLowerLetter);
}

// Its first sense's synset spells it in lower case: "paris" is "Paris", a name.
bool isNoName(const Candidate& word, const Context&) { return word.wordNumber != 0; }

// In the word lists of common words, which hold the American spelling only.
bool isCommon(const Candidate& word, const Context& context) {
  return isCommonWord(context, word.lemma->text);
}

// The tagged texts use it in this part of speech: a list ends where its
// ranking does.
bool isTagged(const Candidate& word, const Context&) { return word.lemma->frequency > 0; }

bool isNotMarkedOffensive(const Candidate& word, const Context& context) {
  return !context.offensive.contains(word.lemma->text);
}

bool isInPlainUse(const Candidate& word, const Context& context) {
  return !usedAs(context, *word.first, word.wordNumber, kUnfitUsages);
}

bool isNotExcluded(const Candidate& word, const Context& context) {
  return !context.sources.exclusions.excludes(word.part, word.lemma->text);
}

bool isReadInItsPart(const Candidate& word, const Context& context) {
  const std::int64_t limit = kOtherPartRatio * word.lemma->frequency;
  for (Part other : kParts) {
    const bool modifier = other == Part::Adjective || other == Part::Adverb;
    const std::int64_t otherLimit =
        word.part == Part::Noun && modifier ? word.lemma->frequency + 1 : limit;
    if (other != word.part && frequencyIn(context, other, word.lemma->text) >= otherLimit) {
      return false;
    }
  }
  // A verb's written form as a plural noun: "thanks".
  return word.part != Part::Verb ||
         frequencyIn(context, Part::Noun, writtenForm(word, context)) < limit;
}

// ---- Nouns -------------------------------------------------------------------

bool isConcrete(const Candidate& word, const Context&) {
  return contains(kConcreteNounFiles, word.first->lexFile);
}

// Not a plural, which the singular verb after it would not agree with: not
// an inflected form of noun.exc (oxen); no s after a letter other than s, u,
// i, a or o (arms, clothes, but glass, bus, iris, gas, cosmos); not a plural
// of another word of its synset (bacteria, algae).
bool isSingular(const Candidate& word, const Context& context) {
  const std::string_view text = word.lemma->text;
  if (isIrregularForm(databaseOf(context).nounExceptions, text)) return false;
  if (text.ends_with('s') && !contains(std::string_view("suiao"), text[text.size() - 2])) {
    return false;
  }
  return std::none_of(word.first->words.begin(), word.first->words.end(),
                      [&](std::string_view other) { return isLearnedPlural(text, other); });
}

// Its plural is a common word too: "dogs", not "mankinds" or "equipments".
bool isCountable(const Candidate& word, const Context& context) {
  const std::vector<std::string> plurals = pluralsOf(context, word.lemma->text);
  return std::any_of(plurals.begin(), plurals.end(),
                     [&](const std::string& plural) { return isCommonWord(context, plural); });
}

// A sense of the tagged texts used at least kLeastTaggedSense times, or a
// word of the everyday lists.
bool isKnown(const Candidate& word, const Context& context) {
  const int level = context.sources.levels.levelOf(word.lemma->text);
  return (level != 0 && level <= kEverydayLevel) || word.lemma->mostInOneSense >= kLeastTaggedSense;
}

// The glosses of nouns count it ("a dog", "an old dog", "dogs") at least once
// for every kBarePerCounted times they use it bare ("of milk", "hot
// milk"), the use of a mass noun; compounds ("dog food") count as bare, so
// the share asked is small. A noun they seldom use is not judged, nor a
// person, whom the glosses name bare in every definition of one ("English
// poet").
bool isNoMassNoun(const Candidate& word, const Context& context) {
  if (word.first->lexFile == kPersonNounFile) return true;
  const GlossUse& use = glossUseOf(context.glossUses, word.lemma->text);
  std::int64_t counted = use.afterOne;
  for (const std::string& plural : pluralsOf(context, word.lemma->text)) {
    counted += glossUseOf(context.glossUses, plural).usesForNouns;
  }
  const std::int64_t bare = use.usesForNouns - use.afterOne - use.afterPointer;
  return counted + bare < kLeastNounUses || counted * kBarePerCounted >= bare;
}

// ---- Verbs -------------------------------------------------------------------

// Somebody does it to somebody, as a plain object, in its most frequent
// sense: babble's objects are persons half the time. Such a verb reads as a
// deed with a thing too ("greets the lamp" is a story's), while a verb of
// things alone turns to harm with a person ("launches the girl", "sews the
// girl") or wants more ("mails the girl", "bids the girl").
bool takesAPerson(const Candidate& word, const Context&) {
  return hasFrame(word, kPersonObjectFrame);
}

// Not done to the body, by touch or by eating ("shaves", "digs", "sews",
// "gulps"), which with a person as the object is harm or worse.
bool isNotBodily(const Candidate& word, const Context&) {
  return !contains(kBodilyVerbFiles, word.first->lexFile);
}

bool takesNoClause(const Candidate& word, const Context&) { return !hasFrame(word, kClauseFrames); }

// Its most frequent sense is something done, not a state (verb.stative:
// "contains", "resembles", "lacks") nor a feeling or its cause
// (verb.emotion: "loathes", "amazes", "pleases"), which no adverb of manner
// fits: "slowly contains the box", "slowly amazes the girl".
bool isNoState(const Candidate& word, const Context&) {
  return word.first->lexFile != kStativeVerbFile && word.first->lexFile != kEmotionVerbFile;
}

bool isNoBlow(const Candidate& word, const Context& context) {
  return forceOf(context, *word.first) != Force::Blow;
}

bool isNoGrab(const Candidate& word, const Context& context) {
  return forceOf(context, *word.first) != Force::Grab;
}

// ---- Adjectives ----------------------------------------------------------------

bool isDescriptive(const Candidate& word, const Context&) {
  return word.first->lexFile == kDescriptiveAdjectiveFile;
}

bool goesBeforeAndAfter(const Candidate& word, const Context&) {
  return !contains(kOneSidedMarkers, markerOf(word.first->words[word.wordNumber - 1]));
}

// Its cluster is not one of numbers (cardinal, ordinal) or quantifiers (its
// head's gloss says "quantifier"): never "the two dog" or "the much dog".
bool isNoNumber(const Candidate& word, const Context& context) {
  const Synset& head = clusterHeadOf(context, *word.first);
  return head.type != 'a' ||
         (!contains(head.words, "cardinal") && !contains(head.words, "ordinal") &&
          head.gloss.find("quantifier") == std::string_view::npos);
}

// Not a comparative or superlative: not an inflected form of adj.exc (best,
// worse), nor an -er or -est form of a more frequent adjective or adverb
// (greatest, latest, upper).
bool isPositive(const Candidate& word, const Context& context) {
  const std::string_view text = word.lemma->text;
  if (isIrregularForm(databaseOf(context).adjectiveExceptions, text)) return false;
  for (std::string_view ending : {"er", "est"}) {
    for (const std::string& stem : stemsBefore(text, ending)) {
      if (frequencyIn(context, Part::Adjective, stem) > word.lemma->frequency ||
          frequencyIn(context, Part::Adverb, stem) > word.lemma->frequency) {
        return false;
      }
    }
  }
  return true;
}

// Not a participle whose verb is used far more ("given", "based",
// "increasing"): a reader takes it for the verb.
bool isNoParticiple(const Candidate& word, const Context& context) {
  const std::string_view text = word.lemma->text;
  std::vector<std::string> verbs;
  const auto [from, to] = databaseOf(context).verbExceptions.basesOf.equal_range(text);
  for (auto it = from; it != to; ++it) verbs.emplace_back(it->second);
  for (std::string_view ending : {"ed", "en", "ing"}) {
    for (std::string& stem : stemsBefore(text, ending)) verbs.push_back(std::move(stem));
  }
  const std::int64_t limit = kOtherPartRatio * word.lemma->frequency;
  return std::none_of(verbs.begin(), verbs.end(), [&](const std::string& verb) {
    return verb != text && frequencyIn(context, Part::Verb, verb) >= limit;
  });
}

// Not almost always the first word of a compound noun: "focal" stands
// mostly in "focal point" and "focal length", which WordNet lists as
// nouns, and reads oddly anywhere else ("the focal dog").
bool isNoSetPhrase(const Candidate& word, const Context& context) {
  const GlossUse& use = glossUseOf(context.glossUses, word.lemma->text);
  return use.uses < kLeastAdjectiveUses ||
         use.startingCompounds * kPhraseShareDenominator < use.uses * kPhraseShareNumerator;
}

// ---- Adverbs -------------------------------------------------------------------

// "-ly" added to a descriptive adjective: quickly, happily, gently.
bool isFromADescriptiveAdjective(const Candidate& word, const Context& context) {
  const std::vector<std::string> stems = adjectivesOfAdverb(word.lemma->text);
  return std::any_of(stems.begin(), stems.end(), [&](const std::string& stem) {
    const Lemma* adjective = findLemma(databaseOf(context), Part::Adjective, stem);
    const Synset* sense = adjective == nullptr ? nullptr
                                               : findSynset(databaseOf(context), Part::Adjective,
                                                            adjective->senses.front());
    return sense != nullptr && sense->lexFile == kDescriptiveAdjectiveFile;
  });
}

// The definition of its first sense, without its examples and remarks in
// brackets: "in a careful manner".
std::string definitionOf(const Synset& synset) {
  const std::string_view gloss = synset.gloss.substr(0, synset.gloss.find("; \""));
  std::string definition;
  int depth = 0;
  for (char c : gloss) {
    depth += c == '(' ? 1 : c == ')' && depth > 0 ? -1 : 0;
    if (depth == 0 && c != ')') definition += c;
  }
  const std::size_t start = definition.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : definition.substr(start);
}

bool hasWord(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isLowerLetter(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !isLowerLetter(text[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Its definition says how something is done: "in a careful manner", "in an
// angry way", "with rapid movements", "without speed".
bool isOfManner(const Candidate& word, const Context&) {
  const std::string definition = definitionOf(*word.first);
  return hasWord(definition, "manner") || hasWord(definition, "way") ||
         hasWord(definition, "fashion") || definition.starts_with("with ") ||
         definition.starts_with("without ");
}

// Not "to a high degree or extent", "to a great extent": a word of degree
// qualifies an adjective ("extremely old"), not what somebody does.
bool isNotOfDegree(const Candidate& word, const Context&) {
  const std::string_view gloss = word.first->gloss;
  return !(
      (gloss.starts_with("to a ") || gloss.starts_with("to an ") || gloss.starts_with("to the ")) &&
      (gloss.find("degree") != std::string_view::npos ||
       gloss.find("extent") != std::string_view::npos));
}

// An example of its most frequent sense shows it, or another word of the
// sense, with a verb of action that a person does (examples.h): "he works
// quickly", not "we perceived the change only dimly" or "a radically
// different approach". The verb's kind is that of its own most frequent
// sense, as the tagged texts rank them.
bool isSaidOfSomebodyActing(const Candidate& word, const Context& context) {
  std::vector<std::string_view> adverbs;
  for (std::string_view other : word.first->words) {
    if (std::all_of(other.begin(), other.end(), isLowerLetter)) adverbs.push_back(other);
  }
  const std::vector<std::string_view> examples = examplesOf(word.first->gloss);
  return std::any_of(examples.begin(), examples.end(), [&](std::string_view example) {
    return showsSomebodyActing(databaseOf(context), example, adverbs);
  });
}

// ---- The lists -----------------------------------------------------------------

constexpr Rule kEveryPart[] = {
    {"one word of lower-case letters", isOneWord},
    {"not a name", isNoName},
    {"a common word, in its American spelling", isCommon},
    {"used in this part of speech in the tagged texts", isTagged},
    {"not marked offensive in a frequent sense", isNotMarkedOffensive},
    {"in plain present-day use", isInPlainUse},
    {"read in this part of speech", isReadInItsPart},
};

// Tried last: the list holds the words that every other rule lets through.
constexpr Rule kExclusionRule = {"not on the exclusion list", isNotExcluded};

constexpr Rule kNounRules[] = {
    {"a person, animal, thing or plant", isConcrete},
    {"singular", isSingular},
    {"countable", isCountable},
    {"known: an everyday word, or tagged three times in a sense", isKnown},
    {"not a mass noun", isNoMassNoun},
};

constexpr Rule kVerbRules[] = {
    {"takes a person as a plain object", takesAPerson},       // frame 9
    {"takes no clause or infinitive", takesNoClause},         // no "thinks that"
    {"something done, not a state or a feeling", isNoState},  // no "contains", "amazes"
    {"not a blow or a throw", isNoBlow},                      // no "raps", "bumps", "flings"
    {"not a grab, a push or a pull", isNoGrab},               // no "grabs", "pushes", "pulls"
    {"not done to the body, by touch or by eating", isNotBodily},
};

constexpr Rule kAdjectiveRules[] = {
    {"descriptive", isDescriptive},
    {"goes both before a noun and after a verb", goesBeforeAndAfter},
    {"not a number or quantifier", isNoNumber},
    {"not a comparative or superlative", isPositive},
    {"not a participle of a more frequent verb", isNoParticiple},
    {"not mostly in a set phrase", isNoSetPhrase},
};

constexpr Rule kAdverbRules[] = {
    {"-ly added to a descriptive adjective", isFromADescriptiveAdjective},
    {"not of degree", isNotOfDegree},
    {"of manner", isOfManner},
    {"said of somebody acting, in its examples", isSaidOfSomebodyActing},
};

}  // namespace

Context makeContext(const Sources& sources) {
  Context context{sources, {}, {}, glossUsesOf(sources.database), {}};
  for (const ForceRoot& root : kForceRoots) {
    const Lemma* lemma = findLemma(sources.database, Part::Verb, root.lemma);
    if (lemma != nullptr && root.sense <= lemma->senses.size()) {
      context.forceRoots.emplace(lemma->senses[root.sense - 1], root.force);
    }
  }
  for (const auto& [form, base] : sources.database.verbExceptions.basesOf) {
    if (isDoubledThirdPerson(form, base)) context.doubledVerbs.emplace(base);
  }
  // A word offensive in one part of speech is left out of all of them: the
  // adjective "negro" goes with the noun.
  for (Part part : kParts) {
    for (const Lemma& lemma : sources.database[part].lemmas) {
      const std::size_t reach = std::min(lemma.senses.size(), kOffensiveReach);
      for (std::size_t i = 0; i < reach; ++i) {
        const Synset* sense = findSynset(sources.database, part, lemma.senses[i]);
        if (sense != nullptr &&
            usedAs(context, *sense, wordNumberOf(*sense, lemma.text, true), kOffensiveUsages)) {
          context.offensive.insert(lemma.text);
        }
      }
    }
  }
  return context;
}

Force forceOf(const Context& context, const Synset& sense) {
  // Up the hypernyms a level at a time, each synset once: the nearest root
  // decides.
  std::vector<const Synset*> level = {&sense};
  std::unordered_set<const Synset*> seen = {&sense};
  for (int depth = 0; depth < kForceReach && !level.empty(); ++depth) {
    std::vector<const Synset*> above;
    for (const Synset* synset : level) {
      const auto root = context.forceRoots.find(synset->offset);
      if (root != context.forceRoots.end()) return root->second;
      for (const Pointer& pointer : synset->pointers) {
        if (pointer.part != Part::Verb || (pointer.symbol != "@" && pointer.symbol != "@i")) {
          continue;
        }
        const Synset* hypernym = targetOf(context, pointer);
        if (hypernym != nullptr && seen.insert(hypernym).second) above.push_back(hypernym);
      }
    }
    level = std::move(above);
  }
  return Force::None;
}

Candidate candidateOf(const Context& context, Part part, const Lemma& lemma) {
  const Synset* first = findSynset(databaseOf(context), part, lemma.senses.front());
  return {part, &lemma, first, wordNumberOf(*first, lemma.text)};
}

std::span<const Rule> rulesFor(Part part) {
  switch (part) {
    case Part::Noun:
      return kNounRules;
    case Part::Verb:
      return kVerbRules;
    case Part::Adjective:
      return kAdjectiveRules;
    case Part::Adverb:
      return kAdverbRules;
  }
  return {};
}

std::span<const Rule> rulesOfEveryPart() { return kEveryPart; }

const Rule& exclusionRule() { return kExclusionRule; }

const Rule* ruleAgainst(const Candidate& candidate, const Context& context) {
  for (const Rule& rule : kEveryPart) {
    if (!rule.keeps(candidate, context)) return &rule;
  }
  for (const Rule& rule : rulesFor(candidate.part)) {
    if (!rule.keeps(candidate, context)) return &rule;
  }
  return kExclusionRule.keeps(candidate, context) ? nullptr : &kExclusionRule;
}

std::string writtenForm(const Candidate& candidate, const Context& context) {
  if (candidate.part == Part::Verb) {
    return thirdPersonSingular(candidate.lemma->text, context.doubledVerbs);
  }
  return std::string(candidate.lemma->text);
}

}  // namespace babble
