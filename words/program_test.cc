// Whole-program tests of babble-words: its options, its messages and exit
// statuses, and where it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/test_util.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runIn;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;

const std::string kProgram = shellQuote(BABBLE_WORDS_BINARY);
const std::string kFixture = shellQuote(WORDS_TESTDATA);

// The list the fixture gives with `limits`, as the library writes it.
std::string listOfFixture(const WordLimits& limits = {}) {
  Vocabulary vocabulary;
  std::string error;
  EXPECT_TRUE(chooseWords(WORDS_TESTDATA, limits, vocabulary, error)) << error;
  addFixedWords(vocabulary);
  return formatWordLists(vocabulary);
}

TEST(ProgramTest, WritesTheListToStandardOutputOrAFile) {
  const TempDir dir;
  const RunResult printed = runIn(dir.path, kProgram + " -d " + kFixture);
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.output, listOfFixture());

  const RunResult written =
      runIn(dir.path, kProgram + " --database=" + kFixture + " --output=input.txt");
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.output, "");
  EXPECT_EQ(readFile(dir.path / "input.txt"), printed.output);
}

TEST(ProgramTest, CountOptionsLimitEachList) {
  const TempDir dir;
  const RunResult run = runIn(
      dir.path, kProgram + " -d " + kFixture + " --nouns=3 --adjectives 2 --verbs=1 --adverbs=0");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, listOfFixture({3, 2, 1, 0}));
}

TEST(ProgramTest, AMissingDatabaseNamesThePackage) {
  const TempDir dir;
  const RunResult run = runIn(dir.path, kProgram + " -d missing -o input.txt 2> err.txt");
  EXPECT_EQ(run.status, 2);
  const std::string err = readFile(dir.path / "err.txt");
  EXPECT_NE(err.find("babble-words: "), std::string::npos) << err;
  EXPECT_NE(err.find("missing/index.noun"), std::string::npos) << err;
  EXPECT_NE(err.find("wordnet-base"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir.path / "input.txt"));
}

TEST(ProgramTest, UsageErrorsExitWithStatus2) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--nouns=-1", "invalid word count '-1'"},
      {"--verbs=32769", "invalid word count '32769'"},
      {"--adverbs=x", "invalid word count 'x'"},
      {"--adjectives=", "invalid word count ''"},
      {"--colour", "unrecognized option '--colour'"},
      {"-x", "unrecognized option '-x'"},
      {"--database", "option '--database' requires an argument"},
      {"input.txt", "unexpected argument 'input.txt'"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const RunResult run =
        runIn(dir.path, kProgram + " -d " + kFixture + " " + c.arguments + " 2> err.txt");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.output, "") << c.arguments;
    const std::string err = readFile(dir.path / "err.txt");
    EXPECT_NE(err.find(std::string("babble-words: ") + c.message), std::string::npos) << err;
    EXPECT_NE(err.find("Try 'babble-words --help'"), std::string::npos) << err;
  }
}

TEST(ProgramTest, HelpAndVersion) {
  const TempDir dir;
  const RunResult help = runIn(dir.path, kProgram + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: babble-words [OPTION]...")) << help.output;
  EXPECT_NE(help.output.find("--nouns=N"), std::string::npos);
  const RunResult version = runIn(dir.path, kProgram + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("babble-words (babble) ")) << version.output;
}

TEST(ProgramTest, AFailedWriteExitsWithStatus1) {
  const char* const outputs[] = {"-o no/such/dir/input.txt", "> /dev/full", "-o /dev/full"};
  for (const char* output : outputs) {
    const TempDir dir;
    const RunResult run =
        runIn(dir.path, kProgram + " -d " + kFixture + " " + output + " 2> err.txt");
    EXPECT_EQ(run.status, 1) << output;
    const std::string err = readFile(dir.path / "err.txt");
    EXPECT_TRUE(err.starts_with("babble-words: cannot ")) << output << ": " << err;
  }
}

}  // namespace
}  // namespace babble
