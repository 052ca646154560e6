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
#include "words/inflection.h"
#include "words/word_levels.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::loadBytes;
using testing::readFile;
using testing::runIn;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;
using testing::writeFile;

// Checks the builder from its spelling rules up to the programs that use its output. The
// conjugation and inflection tests call the spelling functions directly on tables of words. The
// vocabulary tests go through chooseFrom, then compare the lists with fixed answers or, in
// expectLoadsAsWritten, with what the lexicon reader gets back from the formatted text. Tests that
// need the installed database or word lists skip themselves where those are absent. The tests
// share no changing state, only constants such as this one, so their order does not matter.
const WordSources kFixture{WORDS_TESTDATA, WORDS_TESTDATA "/scowl"};

// A failure is recorded with EXPECT and not ASSERT, because ASSERT returns without a value and
// cannot stand in a function that returns one. The caller then goes on with whatever the
// vocabulary holds, so the first failure reported is the one to read.
Vocabulary chooseFrom(const WordSources& sources, const WordLimits& limits = {}) {
  Vocabulary vocabulary;
  std::string error;
  LibrarySource failed;
  EXPECT_TRUE(chooseWords(sources, limits, vocabulary, error, failed)) << error;
  return vocabulary;
}

TEST(ConjugationTest, ThirdPersonSingular) {
  // The set decides the doubling, not the spelling alone: "gas" is in it and gives "gasses", while
  // "bus" is not and gives "buses".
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

// The match is by content and of the whole word, since std::string compares itself with the C
// string: "dogs" does not count as "dog".
bool holds(const std::vector<std::string>& words, const char* word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(InflectionTest, PluralsByTheirSpelling) {
  const struct {
    const char* noun;
    const char* plural;
  } cases[] = {
      {"dog", "dogs"},     {"box", "boxes"},    {"monarch", "monarchs"}, {"church", "churches"},
      {"city", "cities"},  {"day", "days"},     {"hero", "heroes"},      {"piano", "pianos"},
      {"man", "men"},      {"woman", "women"},  {"wolf", "wolves"},      {"knife", "knives"},
      {"chief", "chiefs"}, {"human", "humans"},
  };
  for (const auto& c : cases) {
    // regularPlurals may offer several spellings for a noun, so the loop asks just that the right
    // one is among them.
    EXPECT_TRUE(holds(regularPlurals(c.noun), c.plural)) << c.noun;
  }
  // An exact comparison, because the loop above would still pass if needless candidates were
  // added: "dog" must give one plural and no more.
  EXPECT_EQ(regularPlurals("dog"), std::vector<std::string>{"dogs"});
}

// The arguments are the plural, then the singular, and swapping them must give false, as the pair
// "bacterium", "bacteria" shows. What is left before the endings has to agree as well: "bacteria"
// and "bacterium" both leave "bacteri", but "aria" leaves "ari" and "arum" leaves "ar".
TEST(InflectionTest, LearnedPlurals) {
  const struct {
    const char* plural;
    const char* singular;
    bool learned;
  } cases[] = {
      {"bacteria", "bacterium", true}, {"algae", "alga", true},    {"fungi", "fungus", true},
      {"criteria", "criterion", true}, {"crises", "crisis", true}, {"indices", "index", true},
      {"matrices", "matrix", true},    {"dogs", "dog", false},     {"bacterium", "bacteria", false},
      {"media", "mediums", false},     {"quorum", "quora", false}, {"aria", "arum", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isLearnedPlural(c.plural, c.singular), c.learned) << c.plural;
  }
}

// A null stem in the table means that no stem at all may come back, as for "sleeping", which does
// not end in "ed". The other rows need the spelling undone after the ending is cut: "larger"
// leaves "larg" and needs its e back, "bigger" leaves "bigg" and loses a g, "happier" leaves
// "happi" and turns i to y.
TEST(InflectionTest, StemsOfAForm) {
  const struct {
    const char* word;
    const char* ending;
    const char* stem;
  } cases[] = {
      {"larger", "er", "large"},   {"bigger", "er", "big"},     {"happier", "er", "happy"},
      {"oldest", "est", "old"},    {"writing", "ing", "write"}, {"given", "en", "give"},
      {"sleeping", "ed", nullptr},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> stems = stemsBefore(c.word, c.ending);
    if (c.stem == nullptr) {
      EXPECT_TRUE(stems.empty()) << c.word;
    } else {
      EXPECT_TRUE(holds(stems, c.stem)) << c.word;
    }
  }
  EXPECT_TRUE(stemsBefore("red", "er").empty());  // too little is left
  // The ending matches here but leaves a single letter, "e", which must not be offered as a stem.
  EXPECT_TRUE(stemsBefore("eer", "er").empty());
  const struct {
    const char* adverb;
    const char* adjective;
  } adverbs[] = {
      {"quickly", "quick"},   {"happily", "happy"}, {"gently", "gentle"},
      {"basically", "basic"}, {"fully", "full"},    {"truly", "true"},
  };
  for (const auto& c : adverbs) {
    // Cutting "ly" is not enough for most of these rows: "happily" turns i back to y, "gently" and
    // "truly" get an e, "fully" an l, and "basically" loses "al" too.
    EXPECT_TRUE(holds(adjectivesOfAdverb(c.adverb), c.adjective)) << c.adverb;
  }
  // A word without the "ly" ending gives an empty list, not the word itself.
  EXPECT_TRUE(adjectivesOfAdverb("often").empty());
}

// A doubled form is the base, its last letter again, and "es": "quiz" + "z" + "es". "caddies" only
// adds an s, "quizzed" has another ending, and "swops" is built on another spelling than its base.
// The empty base has no last letter to repeat, so "zes" must be refused without looking for one.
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

// The most frequent first, a word's frequency being the sum over its senses
// (dog: 10 + 2 beats teacher's 11). Among words used as often: the one the
// glosses use more (man, in one, before dog; poet before watch; cup before
// ox), then the commoner of the word lists (watch, size 10, before apple,
// 20), and last byte order (apple, knife). A verb form two lemmas share
// comes once (caddie and caddy).
TEST(WordNetTest, OrdersByFrequency) {
  const Vocabulary vocabulary = chooseFrom(kFixture);
  using Words = std::vector<std::string>;
  // Whole lists are compared, so a word too many fails as surely as a wrong order.
  EXPECT_EQ(vocabulary[WordCategory::Noun],
            (Words{"man", "dog", "teacher", "boy", "grandmother", "implement", "poet", "watch",
                   "apple", "knife", "bacterium", "glass", "bus", "germ", "theater", "cup", "ox"}));
  // The verbs are listed in the third person singular, so the entries here are forms such as
  // "plays" and not lemmas.
  EXPECT_EQ(vocabulary[WordCategory::Verb],
            (Words{"plays", "watches", "greets", "observes", "caddies", "quizzes"}));
  EXPECT_EQ(vocabulary[WordCategory::Adverb],
            (Words{"quickly", "truly", "gently", "happily", "comically"}));
}

TEST(WordNetTest, TakesAtMostTheLimit) {
  // With each limit at the largest a list may have, this is the yardstick for the cases below: the
  // last of them expects its sizes, and the check after the loop its first nouns.
  const Vocabulary all =
      chooseFrom(kFixture, {kMaxListWords, kMaxListWords, kMaxListWords, kMaxListWords});
  // Limits are given in the order nouns, adjectives, verbs, adverbs, which differs from the order
  // some other tests check the lists in. The first two cases use unequal numbers, so that limits
  // applied to the wrong list show.
  const struct {
    WordLimits limits;
    std::size_t nouns, adjectives, verbs, adverbs;
  } cases[] = {
      {{3, 2, 1, 0}, 3, 2, 1, 0},
      {{0, 0, 0, 1}, 0, 0, 0, 1},
      {{kMaxListWords, kMaxListWords, kMaxListWords, kMaxListWords},
       all[WordCategory::Noun].size(),
       all[WordCategory::Adjective].size(),
       all[WordCategory::Verb].size(),
       all[WordCategory::Adverb].size()},
  };
  for (const auto& c : cases) {
    const Vocabulary vocabulary = chooseFrom(kFixture, c.limits);
    EXPECT_EQ(vocabulary[WordCategory::Noun].size(), c.nouns);
    EXPECT_EQ(vocabulary[WordCategory::Adjective].size(), c.adjectives);
    EXPECT_EQ(vocabulary[WordCategory::Verb].size(), c.verbs);
    EXPECT_EQ(vocabulary[WordCategory::Adverb].size(), c.adverbs);
  }
  // A limit must keep the front of the full list, not just the right number of words: here "man",
  // "dog" and "teacher". The + 3 below relies on the fixture giving at least three nouns.
  const Vocabulary three = chooseFrom(kFixture, {3, 800, 800, 300});
  EXPECT_EQ(three[WordCategory::Noun],
            std::vector<std::string>(all[WordCategory::Noun].begin(),
                                     all[WordCategory::Noun].begin() + 3));
}

// A word's level is the smallest size of the lists that holds it; a list
// may end without a line feed, or end its lines with carriage returns.
TEST(WordLevelsTest, ReadsTheListsOfEachSizeUpToTheLargest) {
  const TempDir dir;
  // "cat" ends the file without a line feed. Were it run together with the first word of the next
  // list, the result would be "catcolor", which the table below expects to be unknown.
  writeFile(dir.path / "english-words.10", "dog\ncat");
  writeFile(dir.path / "american-words.10", "color\r\ngray\r\n");
  // "dog" is also in a list of size 10 and must keep that smaller level. The blank line must not
  // make the empty word known, hence the row with "" and level 0.
  writeFile(dir.path / "english-words.20", "dog\n\nlantern\n");
  // An empty list is not an error.
  writeFile(dir.path / "american-words.20", "");
  writeFile(dir.path / "english-words.35", "zither\n");
  writeFile(dir.path / "american-words.35", "ax\n");
  WordLevels levels;
  std::string error;
  ASSERT_TRUE(readWordLevels(dir.path, 20, levels, error)) << error;
  const struct {
    const char* word;
    int level;
  } cases[] = {
      {"dog", 10},  {"cat", 10},     {"color", 10},
      {"gray", 10}, {"lantern", 20}, {"zither", 0},  // size 35, above the largest read
      {"", 0},      {"catcolor", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(levels.levelOf(c.word), c.level) << c.word;
  // A fresh object, so that the level of "zither" comes from this read alone.
  WordLevels all;
  ASSERT_TRUE(readWordLevels(dir.path, 35, all, error)) << error;
  EXPECT_EQ(all.levelOf("zither"), 35);
  // A list that cannot be read is named.
  fs::remove(dir.path / "english-words.20");
  // The list has to be removed first, as a directory cannot be created where a file of that name
  // stands.
  fs::create_directory(dir.path / "english-words.20");
  WordLevels broken;
  EXPECT_FALSE(readWordLevels(dir.path, 20, broken, error));
  EXPECT_EQ(error, (dir.path / "english-words.20").string() + ": Is a directory");
}

TEST(WordListTest, WritesTagsCountsAndWordsTenToALine) {
  Vocabulary vocabulary;
  vocabulary[WordCategory::Noun] = {"dog", "cat"};
  // Eleven verbs are one more than a line takes, so "v10" must go on a second line.
  for (int i = 0; i < 11; ++i) vocabulary[WordCategory::Verb].push_back("v" + std::to_string(i));
  // Empty lists keep their tag with a count of 0, and a blank line separates the lists but does
  // not follow the last.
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
    // ASSERT, because the loop below indexes the words by the list's count and would run past
    // their end if the count were larger. It leaves this helper only; the calling test goes on.
    ASSERT_EQ(list.count, static_cast<std::int32_t>(words.size())) << categoryTable(category).tag;
    EXPECT_LE(list.count, kMaxListWords);
    // The count a list declares and the words it really holds are separate things, so both are
    // compared with the vocabulary.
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
  // This must come before formatWordLists, or the fixed words would be in neither the text nor the
  // lists checked below.
  addFixedWords(vocabulary);
  EXPECT_FALSE(vocabulary[WordCategory::Article].empty());
  EXPECT_TRUE(vocabulary[WordCategory::Preposition].empty());  // babble never writes one
  EXPECT_FALSE(vocabulary[WordCategory::Conjunction].empty());
  expectLoadsAsWritten(vocabulary, formatWordLists(vocabulary));
}

// examples/wordnet.txt is what the defaults make from the installed database.
TEST(WordListTest, ExampleIsMadeFromTheInstalledDatabase) {
  if (!fs::exists(kDefaultDatabase)) {
    GTEST_SKIP() << "no WordNet database in " << kDefaultDatabase
                 << " (Debian: apt-get install wordnet-base)";
  }
  if (!fs::exists(kDefaultWordLists)) {
    GTEST_SKIP() << "no word lists in " << kDefaultWordLists << " (Debian: apt-get install scowl)";
  }
  Vocabulary vocabulary = chooseFrom(WordSources{});
  addFixedWords(vocabulary);
  const std::string text = formatWordLists(vocabulary);
  // Comparing inside EXPECT_TRUE makes a mismatch print the message below and not both texts in
  // full.
  EXPECT_TRUE(text == readFile(BABBLE_WORDNET_EXAMPLE))
      << "examples/wordnet.txt is out of date: regenerate it with babble-words";
  // The sizes must equal the default limits, not just stay within them: the installed database has
  // to fill these four lists.
  const WordLimits defaults;
  EXPECT_EQ(vocabulary[WordCategory::Noun].size(), static_cast<std::size_t>(defaults.nouns));
  EXPECT_EQ(vocabulary[WordCategory::Verb].size(), static_cast<std::size_t>(defaults.verbs));
  EXPECT_EQ(vocabulary[WordCategory::Adjective].size(),
            static_cast<std::size_t>(defaults.adjectives));
  EXPECT_EQ(vocabulary[WordCategory::Adverb].size(), static_cast<std::size_t>(defaults.adverbs));
  expectLoadsAsWritten(vocabulary, text);
}

// The sheets of reading/ are what reading-sheets writes from the installed
// database with the seed reading/sheet.sh gives it; the adverbs' sheet
// tries each adverb of the list with three verbs.
TEST(ReadingSheetsTest, TheCommittedSheetsAreWhatTheToolWrites) {
  if (!fs::exists(kDefaultDatabase) || !fs::exists(kDefaultWordLists)) {
    GTEST_SKIP() << "no WordNet database or word lists installed (Debian: wordnet-base, scowl)";
  }
  const TempDir dir;
  for (const char* kind : {"adverbs", "verbs"}) {
    // The error output goes to a file in the temporary directory, to be shown if the status is not
    // 0. The seed 29 has to be the one the committed sheets were made with.
    const RunResult run =
        runIn(dir.path, shellQuote(BABBLE_SHEETS_BINARY) + " " + kind + " 29 2> err.txt");
    EXPECT_EQ(run.status, 0) << readFile(dir.path / "err.txt");
    const std::string sheet = readFile(std::string(BABBLE_READING "/sheet-") + kind + ".txt");
    EXPECT_TRUE(run.output == sheet) << kind << ": regenerate it with reading/sheet.sh";
    if (std::string_view(kind) == "adverbs") {
      // One line for each adverb and verb tried together, so three times the default number of
      // adverbs.
      EXPECT_EQ(std::count(sheet.begin(), sheet.end(), '\n'), 3 * WordLimits{}.adverbs);
    }
  }
  // An unknown kind of sheet and, on the next line, a seed that is not a number both end with
  // status 2.
  EXPECT_EQ(runIn(dir.path, shellQuote(BABBLE_SHEETS_BINARY) + " nouns 29 2> /dev/null").status, 2);
  EXPECT_EQ(runIn(dir.path, shellQuote(BABBLE_SHEETS_BINARY) + " verbs x 2> /dev/null").status, 2);
}

// The manual page's examples of each list, the words in italics after its
// name, are words of examples/wordnet.txt's list.
TEST(WordListTest, TheManualPageShowsWordsOfTheList) {
  const Lexicon lexicon = loadBytes(readFile(BABBLE_WORDNET_EXAMPLE));
  const std::string page = readFile(BABBLE_WORDS_MANUAL);
  for (WordCategory category : kAllCategories) {
    const std::string_view tag = categoryTable(category).tag;  // "<nouns"
    // The tag begins with "<", which the page does not show: "<nouns" becomes the line ".B nouns".
    const std::string heading = ".B " + std::string(tag.substr(1)) + "\n";
    const std::size_t start = page.find(heading);
    // Without the heading, start would be npos and the substr below would throw, so the test stops
    // here.
    ASSERT_NE(start, std::string::npos) << heading;
    // The entry ends at the next .TP or .SS, whichever comes first. A find without a match gives
    // npos, the largest value, so min takes the other; with neither, substr runs to the end of the
    // page.
    const std::size_t end = std::min(page.find("\n.TP\n", start), page.find("\n.SS ", start));
    const std::string_view entry = std::string_view(page).substr(start, end - start);
    const WordList& list = lexicon[category];
    int shown = 0;
    // Searching for ".I" after a line feed finds lines of ".IR" too. Each search starts one past
    // the last match, or it would find the same line for ever.
    for (std::size_t at = entry.find("\n.I"); at != std::string_view::npos;
         at = entry.find("\n.I", at + 1)) {
      // The match is at the line feed, so the line starts at at + 1 and runs up to the next one.
      std::string_view line = entry.substr(at + 1, entry.find('\n', at + 1) - at - 1);
      // In a line without a space, npos + 1 wraps to 0 and nothing is removed, so the macro itself
      // is looked up as a word.
      line.remove_prefix(line.find(' ') + 1);  // ".I " or ".IR "
      const std::string_view word = line.substr(0, line.find(' '));
      bool found = false;
      for (std::int32_t i = 0; i < list.count && !found; ++i) found = wordAt(list, i) == word;
      EXPECT_TRUE(found) << word << " is not in the list of " << tag;
      ++shown;
    }
    // This holds both ways: the prepositions must show no example, as their list is empty, and the
    // other lists must show at least one. Otherwise an entry whose examples were not recognised
    // would pass unchecked.
    EXPECT_EQ(shown == 0, category == WordCategory::Preposition) << tag;
  }
}

}  // namespace
}  // namespace babble
