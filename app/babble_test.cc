// Whole-program tests: the built babble runs in a fresh directory and its
// standard output, "output.txt" and exit status are compared byte for byte.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/reader.h"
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

TEST(BabbleTest, WritesTheTextOfTheClockSeed) {
  const TempDir dir;
  const std::string input = readFile(BABBLE_EXAMPLE);
  const RunResult run = runAndCheckSeededText(dir.path, input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "\t");  // one tab, with no newline after it
  const std::string text = readFile(dir.path / "output.txt");
  EXPECT_NE(text.find('.'), std::string::npos);
  for (std::size_t i = 0; (i = text.find('\n', i)) != std::string::npos; ++i) {
    EXPECT_EQ(text[i - 1], '\r') << "a line end without its carriage return at " << i;
  }
}

}  // namespace
}  // namespace babble
