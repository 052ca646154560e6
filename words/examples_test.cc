// Tests of reading WordNet's examples for what an adverb is said of, on the
// made-up database in testdata/: its verbs (work, carry, play, see, think,
// be), its persons (man, teacher) and its animals (dog).

#include "words/examples.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "words/wordnet.h"

namespace babble {
namespace {

TEST(ExamplesTest, AreTheQuotedPartsOfAGloss) {
  EXPECT_EQ(examplesOf("with rapid movements; \"he works quickly\"; \"she ran\""),
            (std::vector<std::string_view>{"he works quickly", "she ran"}));
  EXPECT_EQ(examplesOf("in a quick manner"), std::vector<std::string_view>{});
  EXPECT_EQ(examplesOf("quick; \"he works\"; \"unclosed"),
            std::vector<std::string_view>{"he works"});
}

TEST(ExamplesTest, ShowSomebodyActingOnlyWithADeedAndADoer) {
  Library library;
  std::string error;
  LibrarySource failed;
  ASSERT_TRUE(readLibrary({WORDS_TESTDATA, WORDS_TESTDATA "/scowl"}, library, error, failed))
      << error;
  const std::array<std::string_view, 2> adverbs = {"quickly", "rapidly"};
  const struct {
    const char* example;
    bool acting;
  } cases[] = {
      {"he works quickly", true},                // the verb before it
      {"the teacher quickly carries it", true},  // after it; a noun for a person
      {"quickly the man plays", true},           // after it, past the subject
      {"he sees it rapidly", true},              // a verb of the senses is done
      {"He Works Quickly", true},                // in any case of letters
      {"the dog works quickly", false},          // no person does it
      {"you will think quickly", false},         // a verb of the mind
      {"he was quickly tired", false},           // after a form of "be"
      {"a quickly old man", false},              // before an adjective
      {"the works quickly", false},              // "works" after "the" is a noun
      {"he carried the dog; quickly", false},    // a semicolon ends the clause
      {"the man plays slowly", false},           // not one of the adverbs
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showsSomebodyActing(library.database, c.example, adverbs), c.acting) << c.example;
  }
}

}  // namespace
}  // namespace babble
