// Choosing babble's vocabulary: nouns, adjectives, verbs and adverbs from a
// WordNet 3.0 database (wordnet_files.h), kept when they meet the rules of
// their part of speech (rules.h) and ranked by how often the tagged texts
// use them.
//
// Order: most frequent first, a word's frequency being the sum of the
// sense-tagged counts (cntlist.rev) of its senses in its part of speech.
// Words used equally often go by the word lists' level (the commoner
// first), then by how often the tagged texts use the word in every part of
// speech, then by how many senses it has in all of them, and last in byte
// order. Words the tagged texts never use in that part of speech are not
// ranked, and so never chosen: a list ends where its ranking does. A verb is
// written in the third person singular, a form two verbs share coming once.

#ifndef BABBLE_WORDS_WORDNET_H_
#define BABBLE_WORDS_WORDNET_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "words/exclusions.h"
#include "words/rules.h"
#include "words/word_levels.h"
#include "words/word_list.h"
#include "words/wordnet_files.h"

namespace babble {

#ifdef _WIN32
// Where WordNet-3.0.tar.gz puts its database when unpacked in the folder the
// program runs in, as the README of the Windows zip says to.
inline constexpr std::string_view kDefaultDatabase = "WordNet-3.0\\dict";
#else
inline constexpr std::string_view kDefaultDatabase = "/usr/share/wordnet";  // wordnet-base's
#endif

// Where the words come from.
struct WordSources {
  std::filesystem::path database{std::string(kDefaultDatabase)};
  std::filesystem::path wordLists{std::string(kDefaultWordLists)};
};

// Everything the rules read, read and checked.
struct Library {
  Database database;
  WordLevels levels;
  Exclusions exclusions;
};

// Which of the library could not be read.
enum class LibrarySource { Database, WordLists, Exclusions };

// False, with `error` naming the file and the line and `failed` the source,
// when a file cannot be read or is damaged.
bool readLibrary(const WordSources& sources, Library& library, std::string& error,
                 LibrarySource& failed);

// The words of `part` that meet its rules, as babble writes them, the most
// frequent first, at most `limit` of them.
std::vector<std::string> chosenWords(const Context& context, Part part, int limit);

// The verbs of `verbs`, written as chosenWords writes them, that have a
// sense of force (rules.h: forceOf) in any of their senses, in the order of
// `verbs`. The rules leave out a verb whose most frequent sense is a blow or
// a grab; one with such a sense further down may still read as violence
// with a person as its object, so the readings try each with persons.
std::vector<std::string> forcefulVerbs(const Context& context,
                                       const std::vector<std::string>& verbs);

// Fills the noun, adjective, verb and adverb lists of `vocabulary`, each
// with at most its limit of words. False as readLibrary is.
bool chooseWords(const WordSources& sources, const WordLimits& limits, Vocabulary& vocabulary,
                 std::string& error, LibrarySource& failed);

}  // namespace babble

#endif  // BABBLE_WORDS_WORDNET_H_
