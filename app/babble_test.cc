// Whole-program tests: the built babble runs in a fresh directory and its
// standard output, "output.txt" and exit status are compared byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/babble_command.h"
#include "testing/test_util.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::reportFor;
using testing::RunResult;
using testing::runSeeded;
using testing::SeededRun;
using testing::shellQuote;
using testing::TempDir;
using testing::writeFile;

using testing::kBabble;

TEST(BabbleTest, WithoutInputStillCreatesAnEmptyOutput) {
  const TempDir dir;
  const RunResult run = testing::runIn(dir.path, kBabble);
  EXPECT_EQ(run.status, 0);
  // Existence is checked apart from the content, since reading back an empty string would not by
  // itself show that the file was made.
  ASSERT_TRUE(fs::exists(dir.path / "output.txt"));
  EXPECT_EQ(readFile(dir.path / "output.txt"), "");
  EXPECT_EQ(run.output, reportFor("") + "\t");  // seven headings and the tab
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
  // The two runs may start in different seconds and so with different seeds. Comparing their files
  // byte for byte needs an input whose text does not depend on the seed.
  const std::string input = "<nouns 2 dog cat <verbs x";
  writeFile(plain.path / "input.txt", input);
  writeFile(busy.path / "input.txt", input);
  const RunResult expected = testing::runIn(plain.path, kBabble + " < /dev/null");
  // The piped list offers the verb that input.txt lacks, so reading standard input would change
  // the report. The shell returns the status of a pipeline's last command, so `run.status` is
  // babble's, not echo's.
  const RunResult run = testing::runIn(
      busy.path, "echo '<verbs 1 sees' | BABBLE=1 " + kBabble + " input.txt -x --help '<verbs'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, expected.output);
  EXPECT_EQ(readFile(busy.path / "output.txt"), readFile(plain.path / "output.txt"));
}

TEST(BabbleTest, WritesTheTextOfTheClockSeed) {
  const TempDir dir;
  const std::string input = readFile(BABBLE_EXAMPLE);
  const SeededRun seeded = runSeeded(dir.path, &input, kBabble);
  EXPECT_TRUE(seeded.textOfClockSeed) << seeded.text;
  EXPECT_EQ(seeded.run.status, 0);
  EXPECT_EQ(seeded.run.output, reportFor(input) + "\t");  // the tab last, no newline after it
  // A full stop shows that some text was generated; on empty text the loop below would pass
  // without checking anything.
  EXPECT_NE(seeded.text.find('.'), std::string::npos);
  // The condition moves `i` to the next line feed and `++i` steps past it: in "a.\r\nb" the feed
  // is at 3, index 2 is checked and the search resumes at 4.
  for (std::size_t i = 0; (i = seeded.text.find('\n', i)) != std::string::npos; ++i) {
    EXPECT_EQ(seeded.text[i - 1], '\r') << "a line end without its carriage return at " << i;
  }
}

// The tab goes out before the text is written: with output.txt a link to
// babble's own standard output, a pipe, the one stream shows the order in
// which both were written.
TEST(BabbleTest, TheTabGoesOutBeforeTheText) {
  const TempDir dir;
  const std::string input = "<nouns 2 dog cat <verbs 1 sees <conjunctions 1 and";
  writeFile(dir.path / "input.txt", input);
  fs::create_symlink("/dev/stdout", dir.path / "output.txt");
  // babble takes its seed from the clock in whole seconds, so the test can only bracket it: with
  // readings of 100 and 101, the text of either seed passes.
  const std::uint32_t before = testing::clockSeed();
  // The status returned here is that of `cat`, so it says nothing about how babble ended.
  const RunResult run = testing::runIn(dir.path, kBabble + " | cat");
  const std::uint32_t after = testing::clockSeed();
  const std::string head = reportFor(input) + "\t";
  // A mismatch has to stop the test: `substr(head.size())` below throws if the output is shorter
  // than `head`, and equality here rules that out.
  ASSERT_EQ(run.output.substr(0, head.size()), head);
  EXPECT_TRUE(testing::isTextOfSeedBetween(run.output.substr(head.size()), input, before, after))
      << run.output.substr(head.size(), 200);
}

TEST(BabbleTest, PrintsTheInventoryThenATab) {
  // The expected bytes are spelled out instead of coming from `reportFor`, so the rows pin the
  // format on their own. Headings keep one order whatever the input's order. Counts are printed as
  // given: -2 is followed by no words, while 3 with a single word gives that word and two empty
  // lines.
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
    const SeededRun seeded = testing::runFresh(&c.input, kBabble);
    EXPECT_TRUE(seeded.textOfClockSeed) << c.what;
    EXPECT_EQ(seeded.run.status, 0) << c.what;
    EXPECT_EQ(seeded.run.output, c.printed) << c.what;
  }
}

}  // namespace
}  // namespace babble
