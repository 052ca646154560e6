// Reading a WordNet 3.0 database: the files of wndb(5WN), cntlist(5WN) and
// the exception lists, checked as they are read.
//
// The files read: index.noun, index.verb, index.adj, index.adv, the four data
// files of the same names, cntlist.rev, noun.exc, verb.exc and adj.exc. Each
// is read whole, once; the views in a Database point into its own copies of
// the files.
//
// What is checked, so that a damaged database is an error and not a
// different word list:
//   - every line holds the fields its format names, and its counts add up:
//     an index line has p_cnt pointer symbols and synset_cnt offsets, a data
//     line w_cnt words, p_cnt pointers and, for verbs, f_cnt frames, then
//     " | " and its gloss; numbers are numbers of the format's width and
//     base, and nothing else is left on the line;
//   - a data line starts with its own byte offset in the file, and every
//     offset of an index line or a pointer is the start of a data line of
//     its part of speech;
//   - the part of speech of a line is the file's (n in index.noun; n, v, a or
//     s, r in the data files);
//   - the licence at the top of the index and data files (lines that begin
//     with two spaces) comes before the first entry, not among them;
//   - a file ends with a line feed, so that a file cut short shows.
// A failure names the file and, for a line, its number: "data.noun:30: ...".
// cntlist.rev is checked for its format only, and for counts that no
// database holds (above 2^31 - 1, or adding up to more for one lemma): it
// was made for an earlier WordNet and names some senses that 3.0 no longer
// has.

#ifndef BABBLE_WORDS_WORDNET_FILES_H_
#define BABBLE_WORDS_WORDNET_FILES_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace babble {

enum class Part : unsigned char { Noun, Verb, Adjective, Adverb };

inline constexpr std::array<Part, 4> kParts = {Part::Noun, Part::Verb, Part::Adjective,
                                               Part::Adverb};

// The file name suffix of each part: index.noun, data.adj.
std::string_view fileSuffix(Part part);

struct Pointer {
  std::string_view symbol;  // "@" hypernym, "&" similar to, ";u" usage domain, ...
  std::uint32_t offset = 0;
  Part part = Part::Noun;  // of the synset pointed to
  // 0: between the synsets as a whole; else the numbers, from 1, of the
  // words the pointer joins.
  unsigned source = 0;
  unsigned target = 0;
};

struct Frame {
  unsigned number = 0;  // the sentence frame, 1 to 35: 8 is "Somebody ----s something"
  unsigned word = 0;    // 0: every word of the synset; else the word's number, from 1
};

struct Synset {
  std::uint32_t offset = 0;
  unsigned lexFile = 0;                 // the lexicographer file: 18 is noun.person, 0 adj.all
  char type = 0;                        // n, v, a, s (adjective satellite) or r
  std::vector<std::string_view> words;  // as written: "Paris", "afraid(p)"
  std::vector<Pointer> pointers;
  std::vector<Frame> frames;
  std::string_view gloss;
};

struct Lemma {
  std::string_view text;
  std::vector<std::uint32_t> senses;  // synset offsets, the most frequent sense first
  std::int64_t frequency = 0;         // the sum of its senses' counts in cntlist.rev
  std::int64_t mostInOneSense = 0;    // the largest of those counts
};

// The views point into the strings held beside them, so a copy (or a move,
// which may leave a short string's characters behind) would point into the
// original: these stay where they are read.
struct PartOfSpeech {
  PartOfSpeech() = default;
  PartOfSpeech(const PartOfSpeech&) = delete;
  PartOfSpeech& operator=(const PartOfSpeech&) = delete;

  std::string indexText, dataText;  // the files, which the views below point into
  std::vector<Lemma> lemmas;        // in the index's order
  std::vector<Synset> synsets;      // in the data file's order, so by offset
  std::unordered_map<std::string_view, std::uint32_t> lemmaNumbers;  // into lemmas
};

// An exception list: irregular inflected forms and the base forms they come
// from ("geese" from "goose", "best" from "good" and "well").
struct Exceptions {
  Exceptions() = default;
  Exceptions(const Exceptions&) = delete;  // as PartOfSpeech
  Exceptions& operator=(const Exceptions&) = delete;

  std::string text;
  std::unordered_multimap<std::string_view, std::string_view> basesOf;  // by form
  std::unordered_multimap<std::string_view, std::string_view> formsOf;  // by base
};

struct Database {
  std::array<PartOfSpeech, 4> parts;  // indexed by Part
  Exceptions nounExceptions, verbExceptions, adjectiveExceptions;

  PartOfSpeech& operator[](Part part) { return parts[static_cast<std::size_t>(part)]; }
  const PartOfSpeech& operator[](Part part) const { return parts[static_cast<std::size_t>(part)]; }
};

// A lower-case ASCII letter: a lemma of them alone is one common word's
// spelling, and glosses are split into words at anything else.
inline bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// An adjective's word without its syntactic marker: "afraid(p)" is "afraid".
std::string_view withoutMarker(std::string_view word);

// The number, from 1, of the word written `lemma` in the synset: exactly, so
// in lower case, or, `ignoringCase`, also as a name ("Jap"); 0 for none.
unsigned wordNumberOf(const Synset& synset, std::string_view lemma, bool ignoringCase = false);

// Reads the database in `directory`. False, with `error` naming the file (and
// the line) and what is wrong, when a file cannot be read or breaks its
// format.
bool readDatabase(const std::filesystem::path& directory, Database& database, std::string& error);

// The synset of `part` at `offset`; null when there is none.
const Synset* findSynset(const Database& database, Part part, std::uint32_t offset);

// The lemma `text` of `part`; null when the index has no such lemma.
const Lemma* findLemma(const Database& database, Part part, std::string_view text);

// How often the tagged texts use `text` in `part`: 0 for a lemma not in the index.
std::int64_t frequencyOf(const Database& database, Part part, std::string_view text);

}  // namespace babble

#endif  // BABBLE_WORDS_WORDNET_FILES_H_
