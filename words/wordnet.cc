#include "words/wordnet.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "words/conjugation.h"

namespace babble {
namespace {

namespace fs = std::filesystem;

// ---- Reading lines and fields -------------------------------------------

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Calls `onLine` with each line of the file, without its line end. The file
// is read in large chunks; a line is handed over as soon as it is complete.
bool forEachLine(const fs::path& path, const std::function<void(std::string_view)>& onLine,
                 std::string& error) {
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  const std::unique_ptr<std::FILE, FileCloser> closer(file);
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  const std::unique_ptr<char[]> chunk(new char[kChunk]);
  std::string partial;  // the start of a line that runs on into the next chunk
  auto deliver = [&](std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    onLine(line);
  };
  for (std::size_t got; (got = std::fread(chunk.get(), 1, kChunk, file)) > 0;) {
    std::string_view rest(chunk.get(), got);
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
      if (partial.empty()) {
        deliver(rest.substr(0, end));
      } else {
        partial.append(rest.substr(0, end));
        deliver(partial);
        partial.clear();
      }
      rest.remove_prefix(end + 1);
    }
    partial.append(rest);
  }
  if (std::ferror(file)) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  if (!partial.empty()) deliver(partial);
  return true;
}

// The licence at the top of WordNet's index and data files: every line of it
// begins with two spaces, which no entry does.
bool isLicenceLine(std::string_view line) { return line.starts_with("  "); }

// Takes the next space-separated field off the front of `rest`; empty when
// there is none.
std::string_view nextField(std::string_view& rest) {
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end);
  return field;
}

// The whole of `field` as a number in `base`.
template <typename Number>
bool parseNumber(std::string_view field, Number& value, int base = 10) {
  if (field.empty()) return false;
  const auto [end, status] =
      std::from_chars(field.data(), field.data() + field.size(), value, base);
  return status == std::errc() && end == field.data() + field.size();
}

template <typename Number>
bool nextNumber(std::string_view& rest, Number& value, int base = 10) {
  return parseNumber(nextField(rest), value, base);
}

// ---- The parts of speech ------------------------------------------------

enum class Part { Noun, Verb, Adjective, Adverb };

inline constexpr std::array<Part, 4> kParts = {Part::Noun, Part::Verb, Part::Adjective,
                                               Part::Adverb};

// The file name suffix of each part: index.noun, data.noun.
constexpr std::string_view fileSuffix(Part part) {
  constexpr std::array<std::string_view, 4> kSuffixes = {"noun", "verb", "adj", "adv"};
  return kSuffixes[static_cast<std::size_t>(part)];
}

// The part of a sense key's synset type: 1 noun, 2 verb, 3 adjective,
// 4 adverb, 5 adjective satellite.
bool partOfSenseType(char type, Part& part) {
  switch (type) {
    case '1':
      part = Part::Noun;
      return true;
    case '2':
      part = Part::Verb;
      return true;
    case '3':
    case '5':
      part = Part::Adjective;
      return true;
    case '4':
      part = Part::Adverb;
      return true;
    default:
      return false;
  }
}

// ---- Candidates: the lemmas of an index ---------------------------------

// A usage-domain pointer of one of a candidate's senses.
struct Usage {
  std::uint32_t rank;    // of the sense, 0 for the most frequent
  std::uint32_t domain;  // the offset of the domain's synset
};

struct Candidate {
  std::string lemma;
  std::vector<std::uint32_t> senses;  // synset offsets, the most frequent first
  std::int64_t frequency = 0;
  // What the data file says of the first sense.
  bool firstSenseFits = false;
  std::uint32_t clusterHead = 0;  // adjectives: the head synset of the first sense's cluster
  std::vector<Usage> usages;      // of every sense
};

// A sense of a candidate, found by its synset's offset while a data file is read.
struct SenseRef {
  std::uint32_t offset;
  std::uint32_t candidate;
  std::uint32_t rank;  // 0 for the most frequent sense
};

struct PartWords {
  std::vector<Candidate> candidates;
  std::unordered_map<std::string, std::uint32_t> byLemma;
  std::vector<SenseRef> senses;  // sorted by offset
};

// A lemma babble can use as one word: lower-case ASCII letters, two or more.
bool isPlainWord(std::string_view lemma) {
  return lemma.size() >= 2 &&
         std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// index line: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt
// tagsense_cnt synset_offset... (the offsets in order of frequency).
void addIndexLine(std::string_view line, PartWords& words) {
  if (isLicenceLine(line)) return;
  std::string_view rest = line;
  const std::string_view lemma = nextField(rest);
  if (!isPlainWord(lemma)) return;
  nextField(rest);  // pos
  std::size_t synsetCount = 0, pointerCount = 0;
  if (!nextNumber(rest, synsetCount) || !nextNumber(rest, pointerCount)) return;
  for (std::size_t i = 0; i < pointerCount; ++i) nextField(rest);
  nextField(rest);  // sense_cnt, the same as synset_cnt
  nextField(rest);  // tagsense_cnt: how many senses were ever tagged, not how often
  Candidate candidate;
  candidate.lemma = lemma;
  for (std::size_t i = 0; i < synsetCount; ++i) {
    std::uint32_t offset = 0;
    if (!nextNumber(rest, offset)) return;
    candidate.senses.push_back(offset);
  }
  if (candidate.senses.empty()) return;
  words.candidates.push_back(std::move(candidate));
}

void indexCandidates(PartWords& words) {
  words.byLemma.reserve(words.candidates.size());
  for (std::uint32_t i = 0; i < words.candidates.size(); ++i) {
    const Candidate& candidate = words.candidates[i];
    words.byLemma.emplace(candidate.lemma, i);
    for (std::size_t s = 0; s < candidate.senses.size(); ++s) {
      words.senses.push_back({candidate.senses[s], i, static_cast<std::uint32_t>(s)});
    }
  }
  std::sort(words.senses.begin(), words.senses.end(),
            [](const SenseRef& a, const SenseRef& b) { return a.offset < b.offset; });
}

// ---- Synsets: the lines of a data file ----------------------------------

struct Pointer {
  std::string_view symbol;
  std::uint32_t offset = 0;
};

struct Frame {
  int number = 0;
  unsigned word = 0;  // 0: every word of the synset; else the word's number, from 1
};

struct Synset {
  std::uint32_t offset = 0;
  int lexFile = 0;
  char type = 0;                        // n, v, a, s (adjective satellite) or r
  std::vector<std::string_view> words;  // as written, with an adjective's marker
  std::vector<Pointer> pointers;
  std::vector<Frame> frames;
  std::string_view gloss;
};

// data line: synset_offset lex_filenum ss_type w_cnt word lex_id [word
// lex_id...] p_cnt [ptr...] [frames...] | gloss. w_cnt and lex_id are hex;
// a pointer is symbol, offset, pos and source/target; verb frames are f_cnt
// and then "+ f_num w_num" each, w_num in hex.
bool parseSynset(std::string_view line, Synset& synset) {
  const std::size_t bar = line.find(" | ");
  synset.gloss = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 3);
  std::string_view rest = line.substr(0, bar);
  synset.words.clear();
  synset.pointers.clear();
  synset.frames.clear();
  if (!nextNumber(rest, synset.offset) || !nextNumber(rest, synset.lexFile)) return false;
  const std::string_view type = nextField(rest);
  if (type.size() != 1) return false;
  synset.type = type[0];
  std::size_t wordCount = 0;
  if (!nextNumber(rest, wordCount, 16)) return false;
  for (std::size_t i = 0; i < wordCount; ++i) {
    const std::string_view word = nextField(rest);
    if (word.empty()) return false;
    synset.words.push_back(word);
    nextField(rest);  // lex_id
  }
  std::size_t pointerCount = 0;
  if (!nextNumber(rest, pointerCount)) return false;
  for (std::size_t i = 0; i < pointerCount; ++i) {
    Pointer pointer;
    pointer.symbol = nextField(rest);
    if (!nextNumber(rest, pointer.offset)) return false;
    nextField(rest);  // pos
    nextField(rest);  // source/target
    synset.pointers.push_back(pointer);
  }
  if (synset.type == 'v') {
    std::size_t frameCount = 0;
    if (!nextNumber(rest, frameCount)) return false;
    for (std::size_t i = 0; i < frameCount; ++i) {
      Frame frame;
      if (nextField(rest) != "+" || !nextNumber(rest, frame.number) ||
          !nextNumber(rest, frame.word, 16)) {
        return false;
      }
      synset.frames.push_back(frame);
    }
  }
  return true;
}

// An adjective's word without its syntactic marker: "afraid(p)" is "afraid".
std::string_view withoutMarker(std::string_view word) {
  const std::size_t paren = word.find('(');
  return paren == std::string_view::npos ? word : word.substr(0, paren);
}

// The marker of an adjective's word: "p" for "afraid(p)", empty for none.
std::string_view markerOf(std::string_view word) {
  const std::size_t paren = word.find('(');
  if (paren == std::string_view::npos || !word.ends_with(')')) return {};
  return word.substr(paren + 1, word.size() - paren - 2);
}

// The number, from 1, of the word written exactly `lemma` in the synset (so
// in lower case); 0 when the synset writes it otherwise, as a name.
unsigned wordNumber(const Synset& synset, std::string_view lemma) {
  for (std::size_t i = 0; i < synset.words.size(); ++i) {
    if (withoutMarker(synset.words[i]) == lemma) return static_cast<unsigned>(i + 1);
  }
  return 0;
}

bool hasWord(const Synset& synset, std::string_view word) {
  return std::find(synset.words.begin(), synset.words.end(), word) != synset.words.end();
}

// ---- The rules -----------------------------------------------------------

// WordNet's usage-domain pointer: the synset is a use of the language that
// the target (a noun.communication synset, such as "slang") names.
constexpr std::string_view kUsagePointer = ";u";
constexpr int kCommunicationLexFile = 10;

// Usage domains that leave a word out when they mark one of its two most
// frequent senses, the ones a reader takes it in: "coon" and "dick" go, while
// "boy" and "queen", offensive only in rare senses, stay.
constexpr std::array<std::string_view, 3> kOffensiveUsages = {"disparagement", "ethnic_slur",
                                                              "obscenity"};
constexpr std::uint32_t kOffensiveReach = 2;
// Usage domains that leave a word out when they mark its first sense: not a
// singular word that babble can put in a clause.
constexpr std::array<std::string_view, 5> kUnfitUsages = {"plural", "archaism", "combining_form",
                                                          "intensifier", "trade_name"};

// The lexicographer files of nouns that read well as subject and object.
constexpr std::array<int, 7> kNounLexFiles = {
    18,  // noun.person
    5,   // noun.animal
    6,   // noun.artifact
    20,  // noun.plant
    13,  // noun.food
    17,  // noun.object
    15,  // noun.location
};
constexpr int kDescriptiveAdjectiveLexFile = 0;  // adj.all

// The frames "Somebody ----s something", "Somebody ----s somebody",
// "Something ----s somebody" and "Something ----s something".
constexpr std::array<int, 4> kTransitiveFrames = {8, 9, 10, 11};

// Adjective markers for words that cannot stand before a noun: "(p)" used
// only after a verb (afraid), "(ip)" only right after the noun (galore).
bool isPostpositiveMarker(std::string_view marker) { return marker == "p" || marker == "ip"; }

template <typename Array, typename Value>
bool contains(const Array& array, const Value& value) {
  return std::find(array.begin(), array.end(), value) != array.end();
}

bool nounFits(const Synset& synset, std::string_view lemma) {
  return wordNumber(synset, lemma) != 0 && contains(kNounLexFiles, synset.lexFile);
}

bool verbFits(const Synset& synset, std::string_view lemma) {
  const unsigned number = wordNumber(synset, lemma);
  if (number == 0) return false;
  return std::any_of(synset.frames.begin(), synset.frames.end(), [&](const Frame& frame) {
    return contains(kTransitiveFrames, frame.number) && (frame.word == 0 || frame.word == number);
  });
}

bool adjectiveFits(const Synset& synset, std::string_view lemma) {
  const unsigned number = wordNumber(synset, lemma);
  return number != 0 && synset.lexFile == kDescriptiveAdjectiveLexFile &&
         !isPostpositiveMarker(markerOf(synset.words[number - 1]));
}

// "to a high degree or extent", "to a great extent": a word of degree, which
// qualifies an adjective ("extremely old"), not what somebody does.
bool glossOfDegree(std::string_view gloss) {
  return (gloss.starts_with("to a ") || gloss.starts_with("to an ") ||
          gloss.starts_with("to the ")) &&
         (gloss.find("degree") != std::string_view::npos ||
          gloss.find("extent") != std::string_view::npos);
}

bool adverbFits(const Synset& synset, std::string_view lemma) {
  return wordNumber(synset, lemma) != 0 && !glossOfDegree(synset.gloss);
}

// The adjectives an "-ly" adverb can come from: quickly from quick, happily
// from happy, gently from gentle, basically from basic, fully from full,
// truly from true.
std::vector<std::string> adjectivesOfAdverb(std::string_view adverb) {
  std::vector<std::string> stems;
  if (!adverb.ends_with("ly")) return stems;
  const std::string_view base = adverb.substr(0, adverb.size() - 2);
  stems.emplace_back(base);
  if (base.ends_with('i')) stems.push_back(std::string(base.substr(0, base.size() - 1)) + "y");
  stems.push_back(std::string(base) + "le");
  if (base.ends_with("al")) stems.emplace_back(base.substr(0, base.size() - 2));
  stems.push_back(std::string(base) + "l");
  if (base.ends_with('u')) stems.push_back(std::string(base) + "e");
  return stems;
}

// A noun that looks plural, which the singular verb after it would not
// agree with: one ending in an s after a letter other than s, u, i, a or o
// (arms, clothes, backwoods), while glass, bus, iris, gas and cosmos stay.
bool looksPlural(std::string_view lemma) {
  if (lemma.size() < 2 || !lemma.ends_with('s')) return false;
  const char before = lemma[lemma.size() - 2];
  return before != 's' && before != 'u' && before != 'i' && before != 'a' && before != 'o';
}

// Words that WordNet's marks let through but that do not fit babble's
// clauses, found by reading what babble writes with the list:
//   - nouns that are plural (cattle, dice), no thing at all (etcetera,
//     midst) or read as an adverb or an adjective, though too rarely tagged
//     as one to tell ("uptown sees the dog"), and crude words that WordNet
//     does not mark;
//   - verbs that take their object only through a preposition or a clause
//     ("belongs to", "thinks that"), or whose object is never a person or a
//     thing (nod);
//   - adjectives that cannot stand between a determiner and a singular noun
//     ("the own dog", "the unable dog", "the various dog", "our above
//     dog");
//   - adverbs of degree that qualify only an adjective or a number
//     ("relatively", "approximately").
constexpr std::array<std::string_view, 10> kUnfitNouns = {
    "backstage", "breakable",    "cattle", "dice",   "etcetera",
    "midst",     "nymphomaniac", "pimp",   "uptown", "whore",
};
constexpr std::array<std::string_view, 19> kUnfitVerbs = {
    "adhere",  "amount",  "belong",  "comment", "dispose", "exclaim", "last",
    "nod",     "pertain", "pretend", "rain",    "range",   "remark",  "reply",
    "retreat", "suppose", "term",    "think",   "wish",
};
constexpr std::array<std::string_view, 19> kUnfitAdjectives = {
    "above",    "abroad",  "anti",    "based",         "entitled", "enough",     "gone",
    "like",     "located", "mid",     "miscellaneous", "own",      "sufficient", "unable",
    "underway", "up",      "various", "very",          "well",
};
constexpr std::array<std::string_view, 11> kUnfitAdverbs = {
    "approximately", "awfully", "comparatively", "exactly",      "incredibly",   "newly",
    "precisely",     "purely",  "relatively",    "respectively", "tremendously",
};

// ---- Reading the database -----------------------------------------------

struct Database {
  std::array<PartWords, 4> parts;  // indexed by Part
  // Usage-domain synsets met in data.noun: those that leave out any word,
  // and those that leave out a word of the first sense.
  std::unordered_set<std::uint32_t> offensiveUsages;
  std::unordered_set<std::uint32_t> unfitUsages;
  // Adjective cluster heads of numbers and quantifiers.
  std::unordered_set<std::uint32_t> countingHeads;
  std::unordered_set<std::string> nounPlurals;      // inflected forms of noun.exc
  std::unordered_set<std::string> offensiveLemmas;  // in any part of speech
  DoubledVerbs doubledVerbs;

  PartWords& operator[](Part part) { return parts[static_cast<std::size_t>(part)]; }
  const PartWords& operator[](Part part) const { return parts[static_cast<std::size_t>(part)]; }
};

bool firstSenseFits(Part part, const Synset& synset, std::string_view lemma) {
  switch (part) {
    case Part::Noun:
      return nounFits(synset, lemma);
    case Part::Verb:
      return verbFits(synset, lemma);
    case Part::Adjective:
      return adjectiveFits(synset, lemma);
    case Part::Adverb:
      return adverbFits(synset, lemma);
  }
  return false;
}

// The head synset of an adjective's cluster: a satellite's similar-to
// pointer leads to it; a head is its own.
std::uint32_t clusterHeadOf(const Synset& synset) {
  if (synset.type != 's') return synset.offset;
  for (const Pointer& pointer : synset.pointers) {
    if (pointer.symbol == "&") return pointer.offset;
  }
  return synset.offset;
}

// Notes what the database-wide rules need from a synset that is no
// candidate's sense: the usage domains and the clusters of numbers.
void noteSpecialSynset(Part part, const Synset& synset, Database& db) {
  if (part == Part::Noun && synset.lexFile == kCommunicationLexFile) {
    for (std::string_view usage : kOffensiveUsages) {
      if (hasWord(synset, usage)) db.offensiveUsages.insert(synset.offset);
    }
    for (std::string_view usage : kUnfitUsages) {
      if (hasWord(synset, usage)) db.unfitUsages.insert(synset.offset);
    }
  }
  if (part == Part::Adjective && synset.type == 'a' &&
      (hasWord(synset, "cardinal") || hasWord(synset, "ordinal") ||
       synset.gloss.find("quantifier") != std::string_view::npos)) {
    db.countingHeads.insert(synset.offset);
  }
}

void noteSense(Part part, const Synset& synset, const SenseRef& sense, Database& db) {
  Candidate& candidate = db[part].candidates[sense.candidate];
  for (const Pointer& pointer : synset.pointers) {
    if (pointer.symbol != kUsagePointer) continue;
    candidate.usages.push_back({sense.rank, pointer.offset});
  }
  if (sense.rank == 0) {
    candidate.firstSenseFits = firstSenseFits(part, synset, candidate.lemma);
    candidate.clusterHead = clusterHeadOf(synset);
  }
}

// Reads data.<part> once, in file order.
bool readData(const fs::path& directory, Part part, Database& db, std::string& error) {
  const std::vector<SenseRef>& senses = db[part].senses;
  Synset synset;
  return forEachLine(
      directory / ("data." + std::string(fileSuffix(part))),
      [&](std::string_view line) {
        if (isLicenceLine(line) || !parseSynset(line, synset)) return;
        noteSpecialSynset(part, synset, db);
        const auto [from, to] = std::equal_range(
            senses.begin(), senses.end(), SenseRef{synset.offset, 0, 0},
            [](const SenseRef& a, const SenseRef& b) { return a.offset < b.offset; });
        for (auto it = from; it != to; ++it) noteSense(part, synset, *it, db);
      },
      error);
}

// cntlist.rev line: sense_key sense_number tag_cnt, the key being
// lemma%ss_type:lex_filenum:lex_id:head_word:head_id.
bool readCounts(const fs::path& directory, Database& db, std::string& error) {
  return forEachLine(
      directory / "cntlist.rev",
      [&](std::string_view line) {
        std::string_view rest = line;
        const std::string_view key = nextField(rest);
        nextField(rest);  // sense_number
        std::int64_t count = 0;
        const std::size_t percent = key.find('%');
        Part part;
        if (!nextNumber(rest, count) || percent == std::string_view::npos ||
            percent + 1 >= key.size() || !partOfSenseType(key[percent + 1], part)) {
          return;
        }
        PartWords& words = db[part];
        const auto found = words.byLemma.find(std::string(key.substr(0, percent)));
        if (found != words.byLemma.end()) words.candidates[found->second].frequency += count;
      },
      error);
}

// An exception list line: inflected_form base_form [base_form...].
bool readExceptions(const fs::path& path,
                    const std::function<void(std::string_view, std::string_view)>& onPair,
                    std::string& error) {
  return forEachLine(
      path,
      [&](std::string_view line) {
        std::string_view rest = line;
        const std::string_view form = nextField(rest);
        for (std::string_view base; !(base = nextField(rest)).empty();) onPair(form, base);
      },
      error);
}

bool readDatabase(const fs::path& directory, Database& db, std::string& error) {
  for (Part part : kParts) {
    PartWords& words = db[part];
    const auto addLine = [&](std::string_view line) { addIndexLine(line, words); };
    if (!forEachLine(directory / ("index." + std::string(fileSuffix(part))), addLine, error)) {
      return false;
    }
    indexCandidates(words);
  }
  // data.noun first: it holds the usage domains the other parts point to.
  for (Part part : kParts) {
    if (!readData(directory, part, db, error)) return false;
  }
  return readCounts(directory, db, error) &&
         readExceptions(
             directory / "noun.exc",
             [&](std::string_view form, std::string_view) { db.nounPlurals.emplace(form); },
             error) &&
         readExceptions(
             directory / "verb.exc",
             [&](std::string_view form, std::string_view base) {
               if (isDoubledThirdPerson(form, base)) db.doubledVerbs.emplace(base);
             },
             error);
}

// ---- Choosing ------------------------------------------------------------

// One of the candidate's `senses` most frequent senses is a use of one of `domains`.
bool markedBy(const Candidate& candidate, const std::unordered_set<std::uint32_t>& domains,
              std::uint32_t senses) {
  return std::any_of(candidate.usages.begin(), candidate.usages.end(), [&](const Usage& usage) {
    return usage.rank < senses && domains.contains(usage.domain);
  });
}

// A word offensive in one part of speech is left out of all of them: the
// adjective "negro" goes with the noun.
void findOffensiveLemmas(Database& db) {
  for (Part part : kParts) {
    for (const Candidate& candidate : db[part].candidates) {
      if (markedBy(candidate, db.offensiveUsages, kOffensiveReach)) {
        db.offensiveLemmas.insert(candidate.lemma);
      }
    }
  }
}

// How often the tagged texts use `lemma` in `part`.
std::int64_t frequencyIn(const Database& db, Part part, const std::string& lemma) {
  const PartWords& words = db[part];
  const auto found = words.byLemma.find(lemma);
  return found == words.byLemma.end() ? 0 : words.candidates[found->second].frequency;
}

// A noun that the tagged texts use more often as an adjective or an adverb
// reads as one: "young sees the dog", "down sees the dog".
bool readsAsModifier(const Database& db, const Candidate& noun) {
  return frequencyIn(db, Part::Adjective, noun.lemma) > noun.frequency ||
         frequencyIn(db, Part::Adverb, noun.lemma) > noun.frequency;
}

bool chosen(Part part, const Candidate& candidate, const Database& db) {
  if (!candidate.firstSenseFits || db.offensiveLemmas.contains(candidate.lemma) ||
      markedBy(candidate, db.unfitUsages, 1)) {
    return false;
  }
  switch (part) {
    case Part::Noun:
      return !db.nounPlurals.contains(candidate.lemma) && !looksPlural(candidate.lemma) &&
             !readsAsModifier(db, candidate) && !contains(kUnfitNouns, candidate.lemma);
    case Part::Verb:
      return !contains(kUnfitVerbs, candidate.lemma);
    case Part::Adjective:
      return !db.countingHeads.contains(candidate.clusterHead) &&
             !contains(kUnfitAdjectives, candidate.lemma);
    case Part::Adverb: {
      if (contains(kUnfitAdverbs, candidate.lemma)) return false;
      const PartWords& adjectives = db[Part::Adjective];
      const std::vector<std::string> stems = adjectivesOfAdverb(candidate.lemma);
      return std::any_of(stems.begin(), stems.end(), [&](const std::string& stem) {
        return adjectives.byLemma.contains(stem);
      });
    }
  }
  return false;
}

// The chosen words of `part`, most frequent first, then in byte order.
std::vector<const Candidate*> ranked(Part part, const Database& db) {
  std::vector<const Candidate*> words;
  for (const Candidate& candidate : db[part].candidates) {
    if (chosen(part, candidate, db)) words.push_back(&candidate);
  }
  std::sort(words.begin(), words.end(), [](const Candidate* a, const Candidate* b) {
    if (a->frequency != b->frequency) return a->frequency > b->frequency;
    return a->lemma < b->lemma;
  });
  return words;
}

std::vector<std::string> wordsOf(Part part, const Database& db, int limit) {
  std::vector<std::string> words;
  std::unordered_set<std::string> taken;
  for (const Candidate* candidate : ranked(part, db)) {
    if (words.size() >= static_cast<std::size_t>(std::max(limit, 0))) break;
    std::string word = part == Part::Verb ? thirdPersonSingular(candidate->lemma, db.doubledVerbs)
                                          : candidate->lemma;
    if (taken.insert(word).second) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

bool chooseWords(const fs::path& directory, const WordLimits& limits, Vocabulary& vocabulary,
                 std::string& error) {
  Database db;
  if (!readDatabase(directory, db, error)) return false;
  findOffensiveLemmas(db);
  vocabulary[WordCategory::Noun] = wordsOf(Part::Noun, db, limits.nouns);
  vocabulary[WordCategory::Adjective] = wordsOf(Part::Adjective, db, limits.adjectives);
  vocabulary[WordCategory::Verb] = wordsOf(Part::Verb, db, limits.verbs);
  vocabulary[WordCategory::Adverb] = wordsOf(Part::Adverb, db, limits.adverbs);
  return true;
}

}  // namespace babble
