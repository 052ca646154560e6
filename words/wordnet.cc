/*
 * Ranks the lemmas of a WordNet database and turns the best of each part of speech into the
 * written words of a vocabulary. The library is read first, because the context and the compound
 * tallies are made from it and the four rankings share both. In a ranking, a lemma becomes a
 * candidate, drops out if a rule speaks against it, and otherwise gets the values it is sorted by;
 * distinct written forms are then taken from the front. A separate pass picks out verbs with a
 * sense of force, using the same rules and written forms.
 */
#include "words/wordnet.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace babble {
namespace {

// What ranks a chosen word, the first field deciding first.
struct RankedWord {
  std::int64_t frequency;       // in its part of speech
  std::int64_t inGlosses;       // in the glosses and examples of every synset
  int level;                    // in the word lists
  std::int64_t frequencyInAll;  // in every part of speech, and in compounds
  std::size_t senses;           // in every part of speech
  Candidate candidate;
  std::string written;  // as the list writes it
};

// How often words stand in some use: in compounds.
using WordCounts = std::unordered_map<std::string_view, std::int64_t>;

// How often the tagged texts use each word as a part of a compound lemma:
// "dog" in "hot_dog" and "dog_days".
WordCounts compoundsOf(const Database& database) {
  // The keys are views into the database's index text, so the database must outlive the counts.
  WordCounts use;
  for (Part part : kParts) {
    for (const Lemma& lemma : database[part].lemmas) {
      const std::string_view text = lemma.text;
      if (lemma.frequency == 0 || text.find_first_of("_-") == std::string_view::npos) continue;
      // "hot_dog" with a frequency of 3 gives "hot" 3 (bytes 0 to 3), then "dog" 3: no separator
      // follows, so the end is cut to the size, 7, and the start of 8 ends the loop.
      for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("_-", start), text.size());
        use[text.substr(start, end - start)] += lemma.frequency;
        start = end + 1;
      }
    }
  }
  return use;
}

// Only the level ranks upwards, a smaller one being commoner. The index holds a lemma once per
// part of speech, so the text settles every tie and the unstable sort still gives one fixed order.
bool ranksBefore(const RankedWord& a, const RankedWord& b) {
  if (a.frequency != b.frequency) return a.frequency > b.frequency;
  if (a.inGlosses != b.inGlosses) return a.inGlosses > b.inGlosses;
  if (a.level != b.level) return a.level < b.level;
  if (a.frequencyInAll != b.frequencyInAll) return a.frequencyInAll > b.frequencyInAll;
  if (a.senses != b.senses) return a.senses > b.senses;
  return a.candidate.lemma->text < b.candidate.lemma->text;
}

// The counts that rank words beyond their own frequency and how often the
// glosses use them (the context's), taken from the whole database once.
struct Tallies {
  WordCounts inCompounds;
};

std::int64_t countOf(const WordCounts& counts, std::string_view word) {
  const auto found = counts.find(word);
  return found == counts.end() ? 0 : found->second;
}

RankedWord rankOf(const Context& context, const Tallies& tallies, const Candidate& candidate) {
  const std::string_view text = candidate.lemma->text;
  std::string written = writtenForm(candidate, context);
  // Where the written form is the lemma itself, adding both would count the same uses twice.
  const std::int64_t inGlosses =
      glossUseOf(context.glossUses, text).uses +
      (written != text ? glossUseOf(context.glossUses, written).uses : 0);
  RankedWord word{candidate.lemma->frequency,
                  inGlosses,
                  context.sources.levels.levelOf(text),
                  countOf(tallies.inCompounds, text),
                  0,
                  candidate,
                  std::move(written)};
  // The candidate's own part is among these. A word tagged 40 times as a noun, 2 as a verb and 5
  // in compounds starts at 5 and ends at 47.
  for (Part part : kParts) {
    const Lemma* lemma = findLemma(context.sources.database, part, text);
    if (lemma == nullptr) continue;
    word.frequencyInAll += lemma->frequency;
    word.senses += lemma->senses.size();
  }
  return word;
}

Tallies talliesOf(const Database& database) { return {compoundsOf(database)}; }

std::vector<std::string> chosenWordsWith(const Context& context, const Tallies& tallies, Part part,
                                         int limit) {
  std::vector<RankedWord> ranked;
  for (const Lemma& lemma : context.sources.database[part].lemmas) {
    const Candidate candidate = candidateOf(context, part, lemma);
    if (ruleAgainst(candidate, context) == nullptr) {
      ranked.push_back(rankOf(context, tallies, candidate));
    }
  }
  std::sort(ranked.begin(), ranked.end(), ranksBefore);
  std::vector<std::string> words;
  std::unordered_set<std::string> taken;
  for (RankedWord& word : ranked) {
    // The limit is raised to 0 before the cast, since a negative one would become a huge unsigned
    // number and let every word in.
    if (words.size() >= static_cast<std::size_t>(std::max(limit, 0))) break;
    // A repeated form takes no place in the limit: "lies", "lies", "sees" with a limit of 2 gives
    // "lies", "sees". The set keeps its own copy, so the string can be moved afterwards.
    if (taken.insert(word.written).second) words.push_back(std::move(word.written));
  }
  return words;
}

}  // namespace

bool readLibrary(const WordSources& sources, Library& library, std::string& error,
                 LibrarySource& failed) {
  // Set before each read, so it names the step that failed; after a success it means nothing.
  failed = LibrarySource::Exclusions;
  if (!parseExclusions(excludedWordsText(), library.exclusions, error)) return false;
  failed = LibrarySource::Database;
  if (!readDatabase(sources.database, library.database, error)) return false;
  failed = LibrarySource::WordLists;
  // Lists beyond kCommonLevel are not read, so a rarer word has level 0, like an unknown one.
  return readWordLevels(sources.wordLists, kCommonLevel, library.levels, error);
}

std::vector<std::string> chosenWords(const Context& context, Part part, int limit) {
  // This tallies the whole database on every call; chooseWords does it once for its four lists.
  return chosenWordsWith(context, talliesOf(context.sources.database), part, limit);
}

std::vector<std::string> forcefulVerbs(const Context& context,
                                       const std::vector<std::string>& verbs) {
  // Two lemmas may share a written form ("lies"): the form is forceful when
  // either is.
  std::unordered_map<std::string, bool> forceful;
  for (const Lemma& lemma : context.sources.database[Part::Verb].lemmas) {
    const Candidate candidate = candidateOf(context, Part::Verb, lemma);
    // A lemma the rules reject must not lend its force to an accepted one with the same form.
    if (ruleAgainst(candidate, context) != nullptr) continue;
    const bool any =
        std::any_of(lemma.senses.begin(), lemma.senses.end(), [&](std::uint32_t offset) {
          const Synset* sense = findSynset(context.sources.database, Part::Verb, offset);
          return sense != nullptr && forceOf(context, *sense) != Force::None;
        });
    // A new entry starts as false, and a true one stays true whichever lemma comes last.
    forceful[writtenForm(candidate, context)] |= any;
  }
  std::vector<std::string> found;
  for (const std::string& verb : verbs) {
    const auto entry = forceful.find(verb);
    if (entry != forceful.end() && entry->second) found.push_back(verb);
  }
  return found;
}

bool chooseWords(const WordSources& sources, const WordLimits& limits, Vocabulary& vocabulary,
                 std::string& error, LibrarySource& failed) {
  Library library;
  if (!readLibrary(sources, library, error, failed)) return false;
  // The context and tallies refer to the local library, while the words put in the vocabulary are
  // strings of their own and outlast it.
  const Context context = makeContext({library.database, library.levels, library.exclusions});
  const Tallies tallies = talliesOf(library.database);
  vocabulary[WordCategory::Noun] = chosenWordsWith(context, tallies, Part::Noun, limits.nouns);
  vocabulary[WordCategory::Adjective] =
      chosenWordsWith(context, tallies, Part::Adjective, limits.adjectives);
  vocabulary[WordCategory::Verb] = chosenWordsWith(context, tallies, Part::Verb, limits.verbs);
  vocabulary[WordCategory::Adverb] =
      chosenWordsWith(context, tallies, Part::Adverb, limits.adverbs);
  return true;
}

}  // namespace babble
