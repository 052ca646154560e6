#include "generator/generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/random.h"
#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::captureOutput;
using testing::loadBytes;

// Draws that follow `script`, then give `rest` for ever; counts every draw.
struct ScriptedDraws {
  std::vector<int> script;
  int rest = 0;
  int made = 0;

  std::function<int()> source() {
    return [this] {
      const auto next = static_cast<std::size_t>(made++);
      return next < script.size() ? script[next] : rest;
    };
  }
};

std::string generated(const Lexicon& lexicon, ScriptedDraws& draws) {
  return captureOutput([&](TextOutput& out) { generateTextWith(lexicon, out, draws.source()); });
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

const char kOneOfEach[] =
    "<articles 1 the <adjectives 1 red <nouns 1 dog <adverbs 1 slowly <verbs 1 sees "
    "<conjunctions 1 and <prepositions 1 on";

const char kTwoOfEach[] =
    "<articles 2 a the <adjectives 2 blue red <nouns 2 cat dog <adverbs 2 fast slowly "
    "<verbs 2 finds sees <conjunctions 2 or and <prepositions 2 on under";

TEST(GeneratorTest, WorkedExample) {
  // Coins are 1 (true) or 0 (false); each pick of a one-word list draws 0.
  ScriptedDraws draws{{
      1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0,  // pass 1: every option, then a conjunction
      0, 0, 0, 0, 0, 0, 0, 0,                 // pass 2: none, a full stop, no paragraph
      0, 0, 0, 0, 0, 0, 0, 1,                 // pass 3: the same, with a paragraph break
  }};
  EXPECT_EQ(generated(loadBytes(kOneOfEach), draws),
            " the red dog slowly sees the red dog and"
            " dog sees dog."
            " dog sees dog.\r\n\t" +
                repeated(" dog sees dog.", kPassCount - 3));
}

TEST(GeneratorTest, AllEvenDrawsGiveSimpleSentencesOnOneLine) {
  ScriptedDraws draws{{}, 0};
  EXPECT_EQ(generated(loadBytes(kTwoOfEach), draws), repeated(" cat finds cat.", kPassCount));
  EXPECT_EQ(draws.made, 8 * kPassCount);
}

TEST(GeneratorTest, AllOddDrawsGiveOneUnfinishedSentence) {
  ScriptedDraws draws{{}, 1};
  EXPECT_EQ(generated(loadBytes(kTwoOfEach), draws),
            repeated(" the red dog slowly sees the red dog and", kPassCount));
  EXPECT_EQ(draws.made, 13 * kPassCount);
}

TEST(GeneratorTest, PicksTheDrawModuloTheCount) {
  const Lexicon lexicon = loadBytes("<nouns 3 n0 n1 n2 <verbs 5 v0 v1 v2 v3 v4");
  // subject coin, noun 32767 % 3, adverb coin, verb 32767 % 5, object coin, noun 4 % 3, ending,
  // paragraph
  ScriptedDraws draws{{0, 32767, 0, 32767, 0, 4, 0, 0}};
  EXPECT_EQ(generated(lexicon, draws).substr(0, 10), " n1 v2 n1.");
}

TEST(GeneratorTest, WritesEmptyWordsAsTheirSpaceAndStopsAtNul) {
  // Two nouns counted, one present: the missing one is the empty word.
  const Lexicon lexicon = loadBytes("<verbs 1 se\0es <nouns 2 dog"s);
  ScriptedDraws draws{{0, 1, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(generated(lexicon, draws).substr(0, 12), "  se dog. do");
}

TEST(GeneratorTest, WithoutNounsOrVerbsWritesNothing) {
  for (const char* file : {"<verbs 1 sees", "<nouns 1 dog", "<nouns -1 <verbs 1 sees", ""}) {
    ScriptedDraws draws{{}, 1};
    EXPECT_EQ(generated(loadBytes(file), draws), "") << file;
  }
}

TEST(GeneratorTest, ListsWithoutWordsStillTakeTheirDraws) {
  // Only nouns and verbs: article, adjective, adverb and conjunction draws are
  // made, and write nothing, so the picks after them do not shift.
  ScriptedDraws odd{{}, 1};
  EXPECT_EQ(generated(loadBytes("<nouns 2 cat dog <verbs 2 finds sees <adverbs 0"), odd),
            repeated(" dog sees dog", kPassCount));
  EXPECT_EQ(odd.made, 13 * kPassCount);
}

TEST(GeneratorTest, DrawsAreMadeWhenTheOutputIsLost) {
  const Lexicon lexicon = loadBytes(kTwoOfEach);
  ScriptedDraws kept{{}, 1}, lost{{}, 1};
  generated(lexicon, kept);
  TextOutput out;
  out.open("/nonexistent/babble/output.txt");
  generateTextWith(lexicon, out, lost.source());
  EXPECT_EQ(lost.made, kept.made);
}

// The README's example: its word list and the text of seed 1797911509, kept
// whole in testdata. Pins the real generator to known bytes, and the README
// to what babble writes.
constexpr char kReadmeInput[] =
    "<nouns 3> dog cat bird\n<verbs 2> sees chases\n<articles 1> the\n"
    "<adjectives 2> red quiet\n<conjunctions 1> and\n";

TEST(GeneratorTest, WritesTheKnownTextOfASeed) {
  const std::string golden =
      testing::readFile(BABBLE_SOURCE_DIR "/generator/testdata/readme-example-seed-1797911509.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(testing::textForSeed(kReadmeInput, 1797911509u), golden);

  const std::string readme = testing::readFile(BABBLE_SOURCE_DIR "/README.md");
  EXPECT_NE(readme.find(std::string("```\n") + kReadmeInput + "```"), std::string::npos);
  const std::string intro = "text that begins:\n\n```\n";
  const std::size_t start = readme.find(intro);
  ASSERT_NE(start, std::string::npos);
  std::string shown = readme.substr(start + intro.size());
  shown.resize(shown.find(" ...\n```"));
  std::string text;
  for (char c : golden) {
    if (c != '\r') text += c;  // the README shows line ends as plain newlines
  }
  EXPECT_EQ(text.substr(0, shown.size()), shown);
}

TEST(GeneratorTest, SameSeedSameText) {
  const Lexicon lexicon = loadBytes(kTwoOfEach);
  const auto text = [&](std::uint32_t seed) {
    srand(seed);
    return captureOutput([&](TextOutput& out) { generateText(lexicon, out); });
  };
  EXPECT_NE(text(1766371200u), text(1766371201u));
  EXPECT_NE(text(1)[0], '\t');  // the first paragraph is not indented
}

TEST(GeneratorTest, NeverDrawsPastIndex32767) {
  std::string file = "<verbs 1 sees <nouns 40000";
  for (int i = 0; i < 40000; ++i) file += i <= kRandMax ? " low" : " high";
  const Lexicon lexicon = loadBytes(file);
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    srand(seed);
    const std::string text = captureOutput([&](TextOutput& out) { generateText(lexicon, out); });
    ASSERT_EQ(text.find("high"), std::string::npos) << seed;
  }
}

}  // namespace
}  // namespace babble
