// reading-sheets: clauses for readers that try one kind of word each, in
// babble's shape, from the list babble-words makes by default (the one of
// examples/wordnet.txt).
//
// Usage: reading-sheets adverbs|verbs SEED
//   adverbs  every adverb of the list, each before kVerbsAnAdverb verbs of
//            the list, drawn in turn: "the old farmer quietly mends his
//            fence". A reader judges whether each adverb fits each verb.
//   verbs    every verb of the list that has a sense of force further down
//            than its most frequent one (rules.h: forceOf), each with
//            kPersonsAVerb nouns for persons as its object, drawn in turn:
//            "the old farmer pats his daughter". A reader judges whether any
//            reads as violence to the person.
// The subject, and the determiner and the adjective before each noun, come
// as in babble's clauses, by coin and by draw from the list, with babble's
// own generator seeded with SEED, so the same seed gives the same sheet.
// One clause a line, numbered from 1, in the order above. The database and
// the word lists are the default ones; a failure to read them, or a usage
// error, exits with status 2.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "generator/random.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace {

constexpr int kVerbsAnAdverb = 3;
constexpr int kPersonsAVerb = 3;
constexpr unsigned kPersonFile = 18;  // noun.person

using Words = std::vector<std::string>;

// The lists of the clauses: babble's, and the list's nouns for persons.
struct Lists {
  Words nouns, adjectives, verbs, adverbs, articles, persons;
};

bool coinFlip() { return babble::rand() % 2 == 1; }

const std::string& pick(const Words& words) {
  return words[static_cast<std::size_t>(babble::rand()) % words.size()];
}

// A noun phrase as babble writes one: sometimes a determiner and an
// adjective before the noun.
std::string nounPhrase(const Lists& lists, const Words& nouns) {
  std::string phrase;
  if (coinFlip()) {
    phrase += pick(lists.articles) + " ";
    phrase += pick(lists.adjectives) + " ";
  }
  return phrase + pick(nouns);
}

// Up to `count` different words of `words`, drawn in turn.
Words drawDifferent(const Words& words, int count) {
  Words drawn;
  while (drawn.size() < std::min(static_cast<std::size_t>(count), words.size())) {
    const std::string& word = pick(words);
    if (std::find(drawn.begin(), drawn.end(), word) == drawn.end()) drawn.push_back(word);
  }
  return drawn;
}

Words personsOf(const babble::Database& database, const Words& nouns) {
  Words persons;
  for (const std::string& noun : nouns) {
    const babble::Lemma* lemma = babble::findLemma(database, babble::Part::Noun, noun);
    const babble::Synset* first =
        lemma == nullptr ? nullptr
                         : babble::findSynset(database, babble::Part::Noun, lemma->senses.front());
    if (first != nullptr && first->lexFile == kPersonFile) persons.push_back(noun);
  }
  return persons;
}

int usage() {
  std::fputs("Usage: reading-sheets adverbs|verbs SEED\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t seed = 0;
  const std::string_view seedText = argc == 3 ? argv[2] : "";
  const auto [end, status] =
      std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
  const std::string_view sheet = argc == 3 ? argv[1] : "";
  if ((sheet != "adverbs" && sheet != "verbs") || seedText.empty() || status != std::errc() ||
      end != seedText.data() + seedText.size()) {
    return usage();
  }
  babble::Library library;
  std::string error;
  babble::LibrarySource failed;
  if (!babble::readLibrary(babble::WordSources{}, library, error, failed)) {
    std::fprintf(stderr, "reading-sheets: %s\n", error.c_str());
    return 2;
  }
  const babble::Context context =
      babble::makeContext({library.database, library.levels, library.exclusions});
  const babble::WordLimits limits;
  Lists lists;
  lists.nouns = babble::chosenWords(context, babble::Part::Noun, limits.nouns);
  lists.adjectives = babble::chosenWords(context, babble::Part::Adjective, limits.adjectives);
  lists.verbs = babble::chosenWords(context, babble::Part::Verb, limits.verbs);
  lists.adverbs = babble::chosenWords(context, babble::Part::Adverb, limits.adverbs);
  for (std::string_view article : babble::fixedWords(babble::WordCategory::Article)) {
    lists.articles.emplace_back(article);
  }
  lists.persons = personsOf(library.database, lists.nouns);
  babble::srand(seed);
  int number = 0;
  const auto print = [&](const std::string& clause) {
    std::printf("%d. %s\n", ++number, clause.c_str());
  };
  if (sheet == "adverbs") {
    for (const std::string& adverb : lists.adverbs) {
      for (const std::string& verb : drawDifferent(lists.verbs, kVerbsAnAdverb)) {
        const std::string subject = nounPhrase(lists, lists.nouns);
        print(subject + " " + adverb + " " + verb + " " + nounPhrase(lists, lists.nouns));
      }
    }
  } else {
    for (const std::string& verb : babble::forcefulVerbs(context, lists.verbs)) {
      for (const std::string& person : drawDifferent(lists.persons, kPersonsAVerb)) {
        const std::string subject = nounPhrase(lists, lists.nouns);
        print(subject + " " + verb + " " + nounPhrase(lists, Words{person}));
      }
    }
  }
  return 0;
}
