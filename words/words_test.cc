// Tests of the word-list builder: the conjugation, the choice of words on the
// made-up database in testdata/, and the file babble reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lexicon/reader.h"
#include "testing/test_util.h"
#include "words/conjugation.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::loadBytes;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

const fs::path kFixture = WORDS_TESTDATA;

// The files a database directory must hold.
const char* const kDatabaseFiles[] = {
    "index.noun", "index.verb", "index.adj",   "index.adv", "data.noun", "data.verb",
    "data.adj",   "data.adv",   "cntlist.rev", "noun.exc",  "verb.exc",
};

Vocabulary chooseFrom(const fs::path& directory, const WordLimits& limits = {}) {
  Vocabulary vocabulary;
  std::string error;
  EXPECT_TRUE(chooseWords(directory, limits, vocabulary, error)) << error;
  return vocabulary;
}

bool has(const Vocabulary& vocabulary, WordCategory category, const std::string& word) {
  const std::vector<std::string>& words = vocabulary[category];
  return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(ConjugationTest, ThirdPersonSingular) {
  const DoubledVerbs doubled = {"quiz", "gas"};
  const struct {
    const char* base;
    const char* form;
  } cases[] = {
      {"see", "sees"},       {"find", "finds"},      // regular
      {"watch", "watches"},  {"wash", "washes"},     // sibilant
      {"fix", "fixes"},      {"buzz", "buzzes"},     //
      {"pass", "passes"},    {"carry", "carries"},   // consonant + y
      {"study", "studies"},  {"play", "plays"},      // vowel + y
      {"obey", "obeys"},     {"go", "goes"},         // consonant + o
      {"do", "does"},        {"echo", "echoes"},     //
      {"tattoo", "tattoos"}, {"radio", "radios"},    // vowel + o
      {"be", "is"},          {"have", "has"},        // irregular
      {"quiz", "quizzes"},   {"gas", "gasses"},      // doubled, from the exception list
      {"bus", "buses"},      {"caddie", "caddies"},  // not on the list given here
      {"taxi", "taxis"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thirdPersonSingular(c.base, doubled), c.form) << c.base;
  }
}

TEST(ConjugationTest, RecognisesDoubledFormsOfTheExceptionList) {
  const struct {
    const char* form;
    const char* base;
    bool doubled;
  } cases[] = {
      {"quizzes", "quiz", true},    {"gasses", "gas", true},    {"nonplusses", "nonplus", true},
      {"caddies", "caddie", false}, {"has", "have", false},     {"was", "be", false},
      {"swops", "swap", false},     {"quizzed", "quiz", false}, {"zes", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isDoubledThirdPerson(c.form, c.base), c.doubled) << c.form << " " << c.base;
  }
}

TEST(WordNetTest, ChoosesByTheRulesOfEachCategory) {
  const Vocabulary vocabulary = chooseFrom(kFixture);
  const struct {
    WordCategory category;
    const char* word;
    bool chosen;
    const char* why;
  } cases[] = {
      {WordCategory::Noun, "dog", true, "an animal"},
      {WordCategory::Noun, "teacher", true, "a person"},
      {WordCategory::Noun, "apple", true, "a food"},
      {WordCategory::Noun, "lantern", true, "an artifact never tagged"},
      {WordCategory::Noun, "weapon", true, "the first word of a synset with a plural in it"},
      {WordCategory::Noun, "glass", true, "ends in ss"},
      {WordCategory::Noun, "bus", true, "ends in us"},
      {WordCategory::Noun, "cop", true, "slang is a usage that stays"},
      {WordCategory::Noun, "boy", true, "offensive only in its fourth sense"},
      {WordCategory::Noun, "time", false, "first sense in noun.time"},
      {WordCategory::Noun, "paris", false, "the synset spells it Paris: a name"},
      {WordCategory::Noun, "ice_cream", false, "two words"},
      {WordCategory::Noun, "x-ray", false, "a hyphen"},
      {WordCategory::Noun, "arms", false, "looks plural"},
      {WordCategory::Noun, "oxen", false, "a plural of noun.exc"},
      {WordCategory::Noun, "cattle", false, "a plural without an s"},
      {WordCategory::Noun, "midst", false, "no thing"},
      {WordCategory::Noun, "varlet", false, "first sense an archaism"},
      {WordCategory::Noun, "coon", false, "second sense an ethnic slur"},
      {WordCategory::Noun, "screw", false, "the verb is an obscenity"},
      {WordCategory::Noun, "young", false, "tagged more often as an adjective"},
      {WordCategory::Noun, "down", false, "tagged more often as an adverb"},
      {WordCategory::Noun, "ear", false, "a body part"},
      {WordCategory::Verb, "sees", true, "Somebody ----s something"},
      {WordCategory::Verb, "observes", true, "a frame for every word of the synset"},
      {WordCategory::Verb, "hits", true, "a frame for this word"},
      {WordCategory::Verb, "quizzes", true, "doubled by the exception list"},
      {WordCategory::Verb, "is", true, "irregular"},
      {WordCategory::Verb, "strikes", false, "the frame is for hit alone"},
      {WordCategory::Verb, "sleeps", false, "no object"},
      {WordCategory::Verb, "thinks", false, "takes a clause, not an object"},
      {WordCategory::Verb, "screws", false, "second sense an obscenity"},
      {WordCategory::Adjective, "old", true, "a cluster head"},
      {WordCategory::Adjective, "red", true, "a satellite"},
      {WordCategory::Adjective, "elder", true, "marked (a): before the noun only"},
      {WordCategory::Adjective, "young", true, "its own frequency"},
      {WordCategory::Adjective, "afraid", false, "marked (p)"},
      {WordCategory::Adjective, "galore", false, "marked (ip)"},
      {WordCategory::Adjective, "cardinal", false, "the head of the numbers"},
      {WordCategory::Adjective, "two", false, "a number"},
      {WordCategory::Adjective, "many", false, "a quantifier"},
      {WordCategory::Adjective, "several", false, "in the cluster of a quantifier"},
      {WordCategory::Adjective, "presidential", false, "relational: adj.pert"},
      {WordCategory::Adjective, "own", false, "not after the or this"},
      {WordCategory::Adverb, "quickly", true, "quick"},
      {WordCategory::Adverb, "happily", true, "happy"},
      {WordCategory::Adverb, "gently", true, "gentle"},
      {WordCategory::Adverb, "basically", true, "basic"},
      {WordCategory::Adverb, "fully", true, "full"},
      {WordCategory::Adverb, "truly", true, "true"},
      {WordCategory::Adverb, "extremely", false, "a gloss of degree"},
      {WordCategory::Adverb, "often", false, "no -ly"},
      {WordCategory::Adverb, "early", false, "no adjective ear"},
      {WordCategory::Adverb, "really", false, "first sense an intensifier"},
      {WordCategory::Adverb, "relatively", false, "qualifies only an adjective"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(has(vocabulary, c.category, c.word), c.chosen) << c.word << ": " << c.why;
  }
}

// The most frequent first, a word's frequency being the sum over its senses
// (dog: 10 + 2 beats teacher's 11), and equal ones in byte order.
TEST(WordNetTest, OrdersByFrequencyThenBytes) {
  const Vocabulary vocabulary = chooseFrom(kFixture);
  using Words = std::vector<std::string>;
  EXPECT_EQ(vocabulary[WordCategory::Noun],
            (Words{"dog", "teacher", "boy", "weapon", "apple", "bread", "bus", "glass", "cop", "ox",
                   "icecream", "lantern"}));
  // caddie and caddy share one form, written once.
  EXPECT_EQ(vocabulary[WordCategory::Verb],
            (Words{"is", "sees", "has", "does", "carries", "plays", "watches", "hits", "observes",
                   "echoes", "quizzes", "caddies"}));
  EXPECT_EQ(vocabulary[WordCategory::Adverb],
            (Words{"quickly", "fully", "truly", "gently", "happily", "basically"}));
}

TEST(WordNetTest, TakesAtMostTheLimit) {
  const struct {
    WordLimits limits;
    std::size_t nouns, adjectives, verbs, adverbs;
  } cases[] = {
      {{3, 2, 1, 0}, 3, 2, 1, 0},
      {{0, 0, 0, 0}, 0, 0, 0, 0},
      {{kMaxListWords, kMaxListWords, kMaxListWords, kMaxListWords}, 12, 15, 12, 6},
  };
  for (const auto& c : cases) {
    const Vocabulary vocabulary = chooseFrom(kFixture, c.limits);
    EXPECT_EQ(vocabulary[WordCategory::Noun].size(), c.nouns);
    EXPECT_EQ(vocabulary[WordCategory::Adjective].size(), c.adjectives);
    EXPECT_EQ(vocabulary[WordCategory::Verb].size(), c.verbs);
    EXPECT_EQ(vocabulary[WordCategory::Adverb].size(), c.adverbs);
  }
  const Vocabulary three = chooseFrom(kFixture, {3, 800, 800, 300});
  EXPECT_EQ(three[WordCategory::Noun], (std::vector<std::string>{"dog", "teacher", "boy"}));
}

TEST(WordNetTest, ReportsEachMissingFile) {
  for (const char* missing : kDatabaseFiles) {
    const TempDir dir;
    for (const char* name : kDatabaseFiles) {
      if (std::string(name) != missing) fs::copy_file(kFixture / name, dir.path / name);
    }
    Vocabulary vocabulary;
    std::string error;
    EXPECT_FALSE(chooseWords(dir.path, {}, vocabulary, error)) << missing;
    EXPECT_NE(error.find((dir.path / missing).string()), std::string::npos) << error;
  }
}

// Carriage returns before the line feeds, and a last line without one, read
// as the plain file does.
TEST(WordNetTest, LineEndsChangeNothing) {
  const TempDir dir;
  for (const char* name : kDatabaseFiles) {
    std::string text = readFile(kFixture / name);
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (crlf.ends_with("\r\n")) crlf.resize(crlf.size() - 2);
    writeFile(dir.path / name, crlf);
  }
  EXPECT_EQ(chooseFrom(dir.path).lists, chooseFrom(kFixture).lists);
}

TEST(WordListTest, WritesTagsCountsAndWordsTenToALine) {
  Vocabulary vocabulary;
  vocabulary[WordCategory::Noun] = {"dog", "cat"};
  for (int i = 0; i < 11; ++i) vocabulary[WordCategory::Verb].push_back("v" + std::to_string(i));
  EXPECT_EQ(formatWordLists(vocabulary),
            "<nouns 2>\n  dog cat\n\n<adjectives 0>\n\n<verbs 11>\n"
            "  v0 v1 v2 v3 v4 v5 v6 v7 v8 v9\n  v10\n\n<adverbs 0>\n\n<articles 0>\n\n"
            "<prepositions 0>\n\n<conjunctions 0>\n");
}

// What babble loads from the file is exactly the vocabulary: every count is
// its number of words, and no word is taken for a tag.
void expectLoadsAsWritten(const Vocabulary& vocabulary, const std::string& text) {
  const Lexicon lexicon = loadBytes(text);
  for (WordCategory category : kAllCategories) {
    const std::vector<std::string>& words = vocabulary[category];
    const WordList& list = lexicon[category];
    ASSERT_EQ(list.count, static_cast<std::int32_t>(words.size())) << categoryTable(category).tag;
    EXPECT_LE(list.count, kMaxListWords);
    ASSERT_EQ(storedWords(list), words.size());
    for (std::int32_t i = 0; i < list.count; ++i) {
      const std::string_view word = wordAt(list, i);
      EXPECT_EQ(word, words[static_cast<std::size_t>(i)]);
      EXPECT_FALSE(word.empty());
      EXPECT_FALSE(word.starts_with('<')) << word;
      EXPECT_FALSE(findTag(word).has_value()) << word;
    }
  }
}

TEST(WordListTest, BabbleLoadsTheListOfTheFixture) {
  Vocabulary vocabulary = chooseFrom(kFixture);
  addFixedWords(vocabulary);
  for (WordCategory category :
       {WordCategory::Article, WordCategory::Preposition, WordCategory::Conjunction}) {
    EXPECT_FALSE(vocabulary[category].empty());
  }
  expectLoadsAsWritten(vocabulary, formatWordLists(vocabulary));
}

// examples/wordnet.txt is what the defaults make from the installed database.
TEST(WordListTest, ExampleIsMadeFromTheInstalledDatabase) {
  if (!fs::exists(kDefaultDatabase)) {
    GTEST_SKIP() << "no WordNet database in " << kDefaultDatabase
                 << " (Debian: apt-get install wordnet-base)";
  }
  Vocabulary vocabulary = chooseFrom(std::string(kDefaultDatabase));
  addFixedWords(vocabulary);
  const std::string text = formatWordLists(vocabulary);
  EXPECT_TRUE(text == readFile(BABBLE_WORDNET_EXAMPLE))
      << "examples/wordnet.txt is out of date: regenerate it with babble-words";
  const WordLimits defaults;
  EXPECT_EQ(vocabulary[WordCategory::Noun].size(), static_cast<std::size_t>(defaults.nouns));
  EXPECT_EQ(vocabulary[WordCategory::Verb].size(), static_cast<std::size_t>(defaults.verbs));
  EXPECT_EQ(vocabulary[WordCategory::Adjective].size(),
            static_cast<std::size_t>(defaults.adjectives));
  EXPECT_EQ(vocabulary[WordCategory::Adverb].size(), static_cast<std::size_t>(defaults.adverbs));
  expectLoadsAsWritten(vocabulary, text);
}

}  // namespace
}  // namespace babble
