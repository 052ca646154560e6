// Tests of the rules that choose words, on the made-up database in
// testdata/ (made by testdata/make_fixture.py): for each rule a word it
// leaves out, beside words that every rule keeps, and the exclusion list.

#include "words/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "testing/test_util.h"
#include "words/wordnet.h"

namespace babble {
namespace {

// Both paths lead into the fixture folder: the database stands at its top and the word lists in
// its scowl folder. The second path is joined from two adjacent literals, so WORDS_TESTDATA must
// itself be a string literal. A Judge reads these unless a test hands it other sources.
const WordSources kFixtureSources{WORDS_TESTDATA, WORDS_TESTDATA "/scowl"};

// The fixture's library and the rules' context over it.
struct Judge {
  // Declared before context, so it is destroyed after it. Being on the heap, the library keeps its
  // address even if the Judge is moved.
  std::unique_ptr<Library> library = std::make_unique<Library>();
  // Null until the constructor's body has read the library and settled its exclusions; only then
  // can it be made.
  std::unique_ptr<Context> context;

  // A null pointer and an empty list differ here: null keeps the exclusions that came with the
  // library, while an empty Exclusions replaces them, so that no word is excluded. `sources` is
  // used only during construction, so a temporary will do.
  explicit Judge(const Exclusions* exclusions = nullptr,
                 const WordSources& sources = kFixtureSources) {
    std::string error;
    LibrarySource failed;
    // EXPECT, not ASSERT, since GoogleTest's fatal assertions return from the function and cannot
    // stand in a constructor. After a failed read the failure is recorded and construction goes on
    // with whatever was read.
    EXPECT_TRUE(readLibrary(sources, *library, error, failed)) << error;
    // This must come before makeContext, which is handed the library's exclusions. The list is
    // copied, so the caller's own need not outlive this call.
    if (exclusions != nullptr) library->exclusions = *exclusions;
    context = std::make_unique<Context>(
        makeContext({library->database, library->levels, library->exclusions}));
  }

  // The name of the rule that leaves `lemma` out of `part`, or "chosen".
  std::string verdict(Part part, std::string_view lemma) const {
    // The lookup is by part as well as spelling, so one spelling may have two verdicts: in the
    // table "time" fails as a noun for its kind of meaning and as a verb for how it is read.
    const Lemma* entry = findLemma(library->database, part, lemma);
    // This text is the name of no rule in the table and is not "chosen", so a word missing from
    // the fixture fails its row instead of passing for a word that was kept.
    if (entry == nullptr) return "not in the index";
    // A null rule means that nothing speaks against the word. Otherwise one rule is named, even
    // for a word that several would leave out, so a row of the table must expect the one that
    // ruleAgainst reports.
    const Rule* rule = ruleAgainst(candidateOf(*context, part, *entry), *context);
    return rule == nullptr ? "chosen" : std::string(rule->name);
  }
};

// One row of the table: a word, and the outcome expected for it in one part of speech. The outcome
// is compared as a whole string with the rule's name, so renaming a rule means changing its rows
// too.
struct Case {
  Part part;
  const char* lemma;
  const char* verdict;  // the rule that leaves it out, or "chosen"
  // Printed when the row fails and otherwise unused; it tells which trait of the fixture the row
  // relies on.
  const char* why;
};

// The order of rows does not matter to the tests. A new rule needs a row that names it, and a rule
// of a single part needs that row under its own part. Many rows stand beside a near miss: "arms"
// fails as not singular, while "glass" and "bus" also end in s and are chosen.
const Case kCases[] = {
    // Every part of speech.
    {Part::Noun, "dog", "chosen", "an animal, whose index line has a pointer symbol"},
    {Part::Noun, "ice_cream", "one word of lower-case letters", "two words"},
    {Part::Noun, "x-ray", "one word of lower-case letters", "a hyphen"},
    {Part::Noun, "paris", "not a name", "the synset spells it Paris"},
    {Part::Noun, "theater", "chosen", "the American spelling"},
    {Part::Noun, "theatre", "a common word, in its American spelling", "the British one"},
    {Part::Noun, "anaconda", "a common word, in its American spelling", "a list above size 35"},
    {Part::Noun, "lantern", "used in this part of speech in the tagged texts", "never tagged"},
    {Part::Noun, "boy", "chosen", "offensive only in its fourth sense"},
    {Part::Noun, "coon", "not marked offensive in a frequent sense", "second sense a slur"},
    {Part::Noun, "screw", "not marked offensive in a frequent sense", "the verb is an obscenity"},
    {Part::Noun, "chink", "not marked offensive in a frequent sense", "a slur, written as a name"},
    {Part::Verb, "screw", "not marked offensive in a frequent sense", "second sense an obscenity"},
    {Part::Noun, "varlet", "in plain present-day use", "first sense an archaism"},
    {Part::Noun, "cop", "in plain present-day use", "slang"},
    {Part::Noun, "grandmother", "chosen", "the British mark is for nan alone"},
    {Part::Noun, "nan", "in plain present-day use", "British, by a pointer from this word"},
    {Part::Adverb, "really", "in plain present-day use", "an intensifier"},
    {Part::Adjective, "best", "in plain present-day use", "a superlative"},
    {Part::Verb, "do", "not on the exclusion list", "read as an auxiliary"},
    {Part::Adjective, "damn", "not on the exclusion list", "profane"},
    {Part::Noun, "young", "read in this part of speech", "far more often an adjective"},
    {Part::Noun, "down", "read in this part of speech", "far more often an adverb"},
    {Part::Noun, "watch", "chosen", "the verb is used more, but not three times as much"},
    {Part::Verb, "time", "read in this part of speech", "\"times\": far more often a noun"},
    {Part::Verb, "thank", "read in this part of speech", "\"thanks\" three times as often a noun"},
    {Part::Adjective, "up", "read in this part of speech", "far more often an adverb"},
    // Nouns.
    {Part::Noun, "teacher", "chosen", "a person"},
    {Part::Noun, "apple", "chosen", "a plant"},
    {Part::Noun, "bread", "a person, animal, thing or plant", "a food, here a stuff"},
    {Part::Noun, "time", "a person, animal, thing or plant", "noun.time"},
    {Part::Noun, "ear", "a person, animal, thing or plant", "a body part"},
    {Part::Noun, "midst", "a person, animal, thing or plant", "noun.location"},
    {Part::Noun, "glass", "chosen", "ends in ss"},
    {Part::Noun, "bus", "chosen", "ends in us"},
    {Part::Noun, "arms", "singular", "ends in an s after a consonant"},
    {Part::Noun, "oxen", "singular", "a plural of noun.exc"},
    {Part::Noun, "bacteria", "singular", "the plural of bacterium, of its synset"},
    {Part::Noun, "bacterium", "chosen", "its plural, bacteria, from noun.exc"},
    {Part::Noun, "man", "chosen", "its plural, men"},
    {Part::Noun, "knife", "chosen", "its plural, knives"},
    {Part::Noun, "equipment", "countable", "no plural in the lists"},
    {Part::Noun, "mankind", "countable", "no plural in the lists"},
    {Part::Noun, "raccoon", "known: an everyday word, or tagged three times in a sense",
     "of the lists of size 35 only, and tagged once"},
    {Part::Noun, "silk", "not a mass noun", "bare in the glosses, never counted"},
    {Part::Noun, "cup", "chosen", "in the glosses with \"a\" or as \"cups\" more than bare"},
    {Part::Noun, "poet", "chosen", "bare in the glosses (\"English poet\"), but a person"},
    // Verbs.
    {Part::Verb, "play", "chosen", "Somebody ----s somebody"},
    {Part::Verb, "carry", "takes a person as a plain object", "Somebody ----s something only"},
    {Part::Verb, "see", "not on the exclusion list", "perceived more than done"},
    {Part::Verb, "observe", "chosen", "a frame for every word of the synset"},
    {Part::Verb, "greet", "chosen", "a frame for this word"},
    {Part::Verb, "salute", "takes a person as a plain object", "the frame is for greet alone"},
    {Part::Verb, "sleep", "takes a person as a plain object", "no object"},
    {Part::Verb, "give", "takes a person as a plain object", "two objects"},
    {Part::Verb, "think", "takes no clause or infinitive", "Somebody ----s that CLAUSE"},
    {Part::Verb, "be", "something done, not a state or a feeling", "verb.stative"},
    {Part::Verb, "amaze", "something done, not a state or a feeling", "verb.emotion"},
    {Part::Verb, "hit", "not a blow or a throw", "the root of blows"},
    {Part::Verb, "rap", "not a blow or a throw", "a kind of hitting"},
    {Part::Verb, "grab", "not a grab, a push or a pull", "a kind of seizing"},
    {Part::Verb, "pat", "not done to the body, by touch or by eating", "verb.contact"},
    // Adjectives.
    {Part::Adjective, "old", "chosen", "a cluster head"},
    {Part::Adjective, "red", "chosen", "a satellite"},
    {Part::Adjective, "presidential", "descriptive", "relational: adj.pert"},
    {Part::Adjective, "afraid", "goes both before a noun and after a verb", "marked (p)"},
    {Part::Adjective, "galore", "goes both before a noun and after a verb", "marked (ip)"},
    {Part::Adjective, "former", "goes both before a noun and after a verb", "marked (a)"},
    {Part::Adjective, "cardinal", "not a number or quantifier", "the head of the numbers"},
    {Part::Adjective, "two", "not a number or quantifier", "a number"},
    {Part::Adjective, "many", "not a number or quantifier", "a quantifier"},
    {Part::Adjective, "several", "not a number or quantifier", "in the cluster of a quantifier"},
    {Part::Adjective, "better", "not a comparative or superlative", "a form of adj.exc"},
    {Part::Adjective, "greatest", "not a comparative or superlative", "great, more frequent"},
    {Part::Adjective, "modest", "chosen", "no adjective mod"},
    {Part::Adjective, "given", "not a participle of a more frequent verb", "of verb.exc: give"},
    {Part::Adjective, "increased", "not a participle of a more frequent verb", "increase"},
    {Part::Adjective, "tired", "chosen", "tire is a rare verb"},
    {Part::Adjective, "focal", "not mostly in a set phrase", "\"focal point\", \"focal length\""},
    // Adverbs.
    {Part::Adverb, "quickly", "chosen", "quick; \"with rapid movements\""},
    {Part::Adverb, "happily", "chosen", "happy; \"in a joyous manner\""},
    {Part::Adverb, "gently", "chosen", "gentle"},
    {Part::Adverb, "comically", "chosen", "comic; \"in a comic way\""},
    {Part::Adverb, "dully", "not on the exclusion list", "of a few verbs, says the list"},
    {Part::Adverb, "relatively", "not on the exclusion list", "of degree, says the list"},
    {Part::Adverb, "truly", "chosen", "true"},
    {Part::Adverb, "often", "-ly added to a descriptive adjective", "no -ly"},
    {Part::Adverb, "early", "-ly added to a descriptive adjective", "no adjective ear"},
    {Part::Adverb, "politically", "-ly added to a descriptive adjective", "political: adj.pert"},
    {Part::Adverb, "extremely", "not of degree", "\"to a high degree or extent\""},
    {Part::Adverb, "greatly", "not of degree", "\"to a great extent; in a great manner\""},
    {Part::Adverb, "usually", "of manner", "\"under normal conditions, always, not far away\""},
    {Part::Adverb, "oddly", "of manner", "the manner is in brackets: \"(not in a manner)\""},
    {Part::Adverb, "differently", "said of somebody acting, in its examples",
     "\"you will think differently\": a verb of the mind"},
};

TEST(RulesTest, EachRuleLeavesOutItsWords) {
  // One Judge serves the whole table, since verdict() is const and reads the fixture no further.
  const Judge judge;
  for (const Case& c : kCases) {
    // EXPECT lets the loop go on, so one run shows every row that is wrong.
    EXPECT_EQ(judge.verdict(c.part, c.lemma), c.verdict) << c.lemma << ": " << c.why;
  }
}

// Each rule leaves out a word of the table, and each part of speech has a
// word that every rule keeps.
TEST(RulesTest, TheTableTriesEveryRule) {
  // Verdicts from all parts together. A rule that holds for every part needs only one word
  // somewhere in the table, so it is looked up here and not part by part. This test reads the
  // table alone; that its rows are true is the work of the test above.
  std::set<std::string> anyPart;
  for (const Case& c : kCases) anyPart.insert(c.verdict);
  for (const Rule& rule : rulesOfEveryPart()) {
    EXPECT_TRUE(anyPart.contains(std::string(rule.name))) << rule.name;
  }
  EXPECT_TRUE(anyPart.contains(std::string(exclusionRule().name)));
  for (Part part : kParts) {
    // Made anew for each part, so that a verdict on a noun cannot stand in for a missing row of a
    // verb rule.
    std::set<std::string> verdicts;
    for (const Case& c : kCases) {
      if (c.part == part) verdicts.insert(c.verdict);
    }
    // Without a chosen word, the table would not notice rules that together leave out every word
    // of the part.
    EXPECT_TRUE(verdicts.contains("chosen")) << fileSuffix(part);
    for (const Rule& rule : rulesFor(part)) {
      EXPECT_TRUE(verdicts.contains(std::string(rule.name)))
          << fileSuffix(part) << ": " << rule.name;
    }
  }
}

// A word on the exclusion list is left out whatever the database says: the
// fixture's "damn" meets every other rule.
TEST(RulesTest, TheExclusionListLeavesOutWhatTheDatabaseLetsThrough) {
  // Default-made, so it excludes nothing. Passing its address replaces the library's list; passing
  // null would keep it.
  const Exclusions none;
  const Judge without(&none);
  EXPECT_EQ(without.verdict(Part::Adjective, "damn"), "chosen");
  // The table expects "do" to fail by the exclusion list, so here too the list alone makes the
  // difference.
  EXPECT_EQ(without.verdict(Part::Verb, "do"), "chosen");
  const Judge with;
  EXPECT_EQ(with.verdict(Part::Adjective, "damn"), "not on the exclusion list");
  // Asks the same of the function that gathers the words of a part, not only of the verdict on a
  // single word.
  const std::vector<std::string> adjectives = chosenWords(*with.context, Part::Adjective, 100);
  EXPECT_EQ(std::count(adjectives.begin(), adjectives.end(), "damn"), 0);
}

// An -est form is left out for a stem used more often, not for one used as
// often: with "greatest" tagged as often as "great", it stays.
TEST(RulesTest, AFormAsFrequentAsItsStemStays) {
  const testing::TempDir dir;
  // The copy lets the counts be changed without touching the fixture other tests read. It must be
  // recursive: a plain copy of a directory leaves out its subfolders, and the word lists are in
  // one.
  std::filesystem::copy(WORDS_TESTDATA, dir.path, std::filesystem::copy_options::recursive);
  const std::filesystem::path counts = dir.path / "cntlist.rev";
  std::string text = testing::readFile(counts);
  // The closing newline is part of the match, so a count of 2 is not mistaken for the start of 25.
  const std::string greatest = "greatest%3:00:00:: 1 2\n";
  // The test rests on "great" having a count of 25. Were the fixture's count to change, 25 for
  // "greatest" would no longer be a tie, so the test stops here.
  ASSERT_NE(text.find("great%3:00:00:: 1 25\n"), std::string::npos);
  // Needed before the replacement below, where a failed find would give npos and replace would
  // throw.
  ASSERT_NE(text.find(greatest), std::string::npos);
  // From 2 against 25, where the table has "greatest" left out, to 25 against 25, where the stem
  // is no longer the more frequent.
  text.replace(text.find(greatest), greatest.size(), "greatest%3:00:00:: 1 25\n");
  testing::writeFile(counts, text);
  // Made after the counts are written, since the constructor reads the files. Both paths point
  // into the copy, and null keeps the usual exclusions.
  const Judge judge(nullptr, {dir.path, dir.path / "scowl"});
  EXPECT_EQ(judge.verdict(Part::Adjective, "greatest"), "chosen");
}

TEST(ExclusionsTest, TheBuiltInListParses) {
  Exclusions exclusions;
  std::string error;
  // ASSERT, because the lookups below mean nothing if the list did not parse.
  ASSERT_TRUE(parseExclusions(excludedWordsText(), exclusions, error)) << error;
  for (Part part : kParts) {
    EXPECT_TRUE(exclusions.excludes(part, "damn")) << fileSuffix(part);
  }
  EXPECT_TRUE(exclusions.excludes(Part::Verb, "be"));
}

TEST(ExclusionsTest, ReadsGroupsForTheirParts) {
  // A heading names its parts in brackets, then a reason, and governs the words below it up to the
  // next heading. The comment and the blank line belong to no group.
  const std::string text =
      "# a comment\n\n[all] profane\ndamn\n[nouns,verbs] read as another word\ncan\n"
      "[adverbs] of time\nlately\n";
  Exclusions exclusions;
  std::string error;
  ASSERT_TRUE(parseExclusions(text, exclusions, error)) << error;
  // No heading names adjectives, so only [all] can have excluded this.
  EXPECT_TRUE(exclusions.excludes(Part::Adjective, "damn"));
  EXPECT_TRUE(exclusions.excludes(Part::Noun, "can"));
  EXPECT_TRUE(exclusions.excludes(Part::Verb, "can"));
  // The two refusals show where a group ends: "can" is kept out of its two named parts alone, and
  // "lately" of adverbs alone, though the nouns' heading came earlier.
  EXPECT_FALSE(exclusions.excludes(Part::Adjective, "can"));
  EXPECT_TRUE(exclusions.excludes(Part::Adverb, "lately"));
  EXPECT_FALSE(exclusions.excludes(Part::Noun, "lately"));
}

TEST(ExclusionsTest, RejectsWhatIsNotAList) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"damn\n", "the exclusion list:1: a word before the first heading"},
      {"[all]\ndamn\n", "the exclusion list:1: not a heading"},
      {"[all] \ndamn\n", "the exclusion list:1: not a heading"},
      {"[pronouns] why\nme\n", "the exclusion list:1: not a heading"},
      {"[nouns,] why\nme\n", "the exclusion list:1: not a heading"},
      {"[all] why\nDamn\n", "the exclusion list:2: not a word of lower-case letters"},
      {"[all] why\ndamn it\n", "the exclusion list:2: not a word of lower-case letters"},
      {"[all] why\ndamn\n[verbs] again\ndamn\n", "the exclusion list:4: a word already on"},
  };
  for (const auto& c : cases) {
    // Fresh for each text, so that a "damn" taken in from one row cannot count as a repeat in the
    // next.
    Exclusions exclusions;
    std::string error;
    EXPECT_FALSE(parseExclusions(c.text, exclusions, error)) << c.text;
    // Only the start is compared, so a message may go on after the expected words.
    EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gives " << error;
  }
}

}  // namespace
}  // namespace babble
