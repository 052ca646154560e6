// Whole-program tests: the built babble runs in a fresh directory and its
// standard output, "output.txt" and exit status are compared byte for byte.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/reader.h"
#include "report/inventory.h"
#include "testing/test_util.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;
using testing::writeFile;

const std::string kBabble = shellQuote(BABBLE_BINARY);

// The text babble writes for `input` when seeded with `seed`.
std::string textForSeed(std::string_view input, std::uint32_t seed) {
  const Lexicon lexicon = testing::loadBytes(input);
  srand(seed);
  return testing::captureOutput([&](TextOutput& out) { generateText(lexicon, out); });
}

// Runs `command` in `dir`, which holds `input` as input.txt, and checks that
// output.txt is the text of a seed taken from the clock during the run.
RunResult runAndCheckSeededText(const fs::path& dir, std::string_view input,
                                const std::string& command = kBabble) {
  writeFile(dir / "input.txt", input);
  const auto before = static_cast<std::uint32_t>(std::time(nullptr));
  RunResult run = testing::runIn(dir, command);
  const auto after = static_cast<std::uint32_t>(std::time(nullptr));
  const std::string text = readFile(dir / "output.txt");
  bool matched = false;
  for (std::uint32_t seed = before; seed != after + 1 && !matched; ++seed) {
    matched = text == textForSeed(input, seed);
  }
  EXPECT_TRUE(matched) << "output.txt is no seed's text from " << before << " to " << after << ":\n"
                       << text;
  return run;
}

TEST(BabbleTest, WithoutInputStillCreatesAnEmptyOutput) {
  const TempDir dir;
  const RunResult run = testing::runIn(dir.path, kBabble);
  EXPECT_EQ(run.status, 0);
  ASSERT_TRUE(fs::exists(dir.path / "output.txt"));
  EXPECT_EQ(readFile(dir.path / "output.txt"), "");
}

TEST(BabbleTest, TruncatesAnExistingOutput) {
  const TempDir dir;
  writeFile(dir.path / "output.txt", "old text that must go\n");
  writeFile(dir.path / "input.txt", "<nouns 1 dog");  // no verbs: nothing is generated
  const RunResult run = testing::runIn(dir.path, kBabble);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(dir.path / "output.txt"), "");
}

TEST(BabbleTest, ArgumentsStandardInputAndEnvironmentChangeNothing) {
  const TempDir plain, busy;
  const std::string input = "<nouns 2 dog cat <verbs x";
  writeFile(plain.path / "input.txt", input);
  writeFile(busy.path / "input.txt", input);
  const RunResult expected = testing::runIn(plain.path, kBabble + " < /dev/null");
  const RunResult run = testing::runIn(
      busy.path, "echo '<verbs 1 sees' | BABBLE=1 " + kBabble + " input.txt -x --help '<verbs'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, expected.output);
  EXPECT_EQ(readFile(busy.path / "output.txt"), readFile(plain.path / "output.txt"));
}

// The report of `input`, as babble prints it before its tab.
std::string reportFor(std::string_view input) {
  const Lexicon lexicon = testing::loadBytes(input);
  return testing::captureOutput([&](TextOutput& out) { printInventory(lexicon, out); });
}

TEST(BabbleTest, WritesTheTextOfTheClockSeed) {
  const TempDir dir;
  const std::string input = readFile(BABBLE_EXAMPLE);
  const RunResult run = runAndCheckSeededText(dir.path, input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, reportFor(input) + "\t");  // one tab last, with no newline after it
  const std::string text = readFile(dir.path / "output.txt");
  EXPECT_NE(text.find('.'), std::string::npos);
  for (std::size_t i = 0; (i = text.find('\n', i)) != std::string::npos; ++i) {
    EXPECT_EQ(text[i - 1], '\r') << "a line end without its carriage return at " << i;
  }
}

TEST(BabbleTest, PrintsTheInventoryThenATab) {
  const struct {
    const char* what;
    std::string input;
    std::string printed;
  } cases[] = {
      {"every category",
       "<nouns 2 dog cat <adjectives 1 red <verbs 1 sees <adverbs 1 slowly <articles 1 the "
       "<prepositions 2 on under <conjunctions 1 and",
       "2 Nouns\r\ndog\r\ncat\r\n1 Adjectives\r\nred\r\n1 Verbs\r\nsees\r\n1 Adverbs\r\n"
       "slowly\r\n1 Articles\r\nthe\r\n2 Prepositions\r\non\r\nunder\r\n1 Conjunctions\r\n"
       "and\r\n\t"},
      {"nothing loaded", "",
       "0 Nouns\r\n0 Adjectives\r\n0 Verbs\r\n0 Adverbs\r\n0 Articles\r\n0 Prepositions\r\n"
       "0 Conjunctions\r\n\t"},
      {"negative count", "<nouns -2 dog cat <verbs 1 sees",
       "-2 Nouns\r\n0 Adjectives\r\n1 Verbs\r\nsees\r\n0 Adverbs\r\n0 Articles\r\n"
       "0 Prepositions\r\n0 Conjunctions\r\n\t"},
      {"list cut short", "<verbs 1 sees <nouns 3\r\ndog\r\n",
       "3 Nouns\r\ndog\r\n\r\n\r\n0 Adjectives\r\n1 Verbs\r\nsees\r\n0 Adverbs\r\n"
       "0 Articles\r\n0 Prepositions\r\n0 Conjunctions\r\n\t"},
      {"high bytes", "<nouns 1 \xc3\xa9l\xc3\xa8ve <verbs 1 \xff\x80",
       "1 Nouns\r\n\xc3\xa9l\xc3\xa8ve\r\n0 Adjectives\r\n1 Verbs\r\n\xff\x80\r\n0 Adverbs\r\n"
       "0 Articles\r\n0 Prepositions\r\n0 Conjunctions\r\n\t"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const RunResult run = runAndCheckSeededText(dir.path, c.input);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.output, c.printed) << c.what;
  }
}

TEST(BabbleTest, NoInputFilePrintsSevenHeadings) {
  const TempDir dir;
  const RunResult run = testing::runIn(dir.path, kBabble);
  EXPECT_EQ(run.output, reportFor("") + "\t");
}

// A report far larger than a pipe holds, so that a reader that goes away
// does so while babble is still writing it.
std::string manyNouns() {
  std::string input = "<verbs 2 sees finds <nouns 200000";
  for (int i = 0; i < 200000; ++i) input += " noun" + std::to_string(i);
  return input;
}

TEST(BabbleTest, FailingStandardOutputLosesNothingElse) {
  const std::string input = manyNouns();
  const struct {
    const char* what;
    std::string command;
  } cases[] = {
      {"closed", kBabble + " >&-; echo $? > status"},
      {"unwritable", kBabble + " > /dev/full; echo $? > status"},
      {"reader gone", "{ " + kBabble + "; echo $? > status; } | head -c 100 > /dev/null"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const RunResult run = runAndCheckSeededText(dir.path, input, c.command);
    EXPECT_EQ(run.output, "") << c.what;
    EXPECT_EQ(readFile(dir.path / "status"), "0\n") << c.what;
  }
}

}  // namespace
}  // namespace babble
