// Whole-program tests of babble-words: its options, its messages and exit
// statuses, and where it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "testing/test_util.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::entriesIn;
using testing::readFile;
using testing::runIn;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;

const std::string kProgram = shellQuote(BABBLE_WORDS_BINARY);
const std::string kFixtureArg = shellQuote(WORDS_TESTDATA);
const std::string kWordListsArg = shellQuote(WORDS_TESTDATA "/scowl");
// The program on the fixture: its database and its word lists.
const std::string kOnFixture = kProgram + " -d " + kFixtureArg + " -w " + kWordListsArg;

// The list the fixture gives with `limits`, as the library writes it.
std::string listOfFixture(const WordLimits& limits = {}) {
  Vocabulary vocabulary;
  std::string error;
  LibrarySource failed;
  EXPECT_TRUE(
      chooseWords({WORDS_TESTDATA, WORDS_TESTDATA "/scowl"}, limits, vocabulary, error, failed))
      << error;
  addFixedWords(vocabulary);
  return formatWordLists(vocabulary);
}

TEST(ProgramTest, WritesTheListToStandardOutputOrAFile) {
  const TempDir dir;
  const RunResult printed = runIn(dir.path, kOnFixture);
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.output, listOfFixture());

  const RunResult written =
      runIn(dir.path, kProgram + " --database=" + kFixtureArg + " --word-lists=" + kWordListsArg +
                          " --output=input.txt");
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.output, "");
  EXPECT_EQ(readFile(dir.path / "input.txt"), printed.output);

  // With standard input closed, the first file opened gets descriptor 0,
  // which is as good as any other.
  const RunResult closedInput = runIn(dir.path, kOnFixture + " <&-");
  EXPECT_EQ(closedInput.status, 0);
  EXPECT_EQ(closedInput.output, printed.output);

  const RunResult dash = runIn(dir.path, kOnFixture + " -o -");
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.output, printed.output);
  EXPECT_FALSE(fs::exists(dir.path / "-"));

  // A name that leads to the pipe itself, as /dev/stdout does, is written
  // as the pipe, not replaced.
  if (fs::exists("/dev/stdout")) {
    const RunResult piped = runIn(dir.path, kOnFixture + " -o /dev/stdout");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.output, printed.output);
  }
}

// The old file stays whole until the new one is: a file-size limit that
// stops the write leaves it as it was, and no temporary file behind.
TEST(ProgramTest, ReplacesTheOutputOnlyWhenAllIsWritten) {
  const TempDir dir;
  testing::writeFile(dir.path / "input.txt", "the old list\n");
  fs::permissions(dir.path / "input.txt", fs::perms::owner_read | fs::perms::owner_write);
  const RunResult cut =
      runIn(dir.path, "prlimit --fsize=100 " + kOnFixture + " -o input.txt 2> err.txt");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(readFile(dir.path / "err.txt"),
            "babble-words: cannot write input.txt: File too large\n");
  fs::remove(dir.path / "err.txt");
  EXPECT_EQ(readFile(dir.path / "input.txt"), "the old list\n");
  const RunResult whole = runIn(dir.path, kOnFixture + " -o input.txt");
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(readFile(dir.path / "input.txt"), listOfFixture());
  EXPECT_EQ(fs::status(dir.path / "input.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entriesIn(dir.path), 1);
  // Through a symbolic link, the file it names is replaced, or made where
  // the link points.
  fs::create_symlink("input.txt", dir.path / "link.txt");
  EXPECT_EQ(runIn(dir.path, kOnFixture + " --nouns=1 -o link.txt").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path / "link.txt"));
  EXPECT_EQ(readFile(dir.path / "input.txt"), listOfFixture({1, 800, 800, 300}));
  fs::create_symlink("made.txt", dir.path / "dangling.txt");
  EXPECT_EQ(runIn(dir.path, kOnFixture + " -o dangling.txt").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path / "dangling.txt"));
  EXPECT_EQ(readFile(dir.path / "made.txt"), listOfFixture());
}

TEST(ProgramTest, ADamagedDatabaseNamesTheFileAndTheLine) {
  const TempDir dir;
  fs::copy(WORDS_TESTDATA, dir.path / "db", fs::copy_options::recursive);
  std::string data = readFile(dir.path / "db/data.verb");
  data.replace(data.find("see 0 000 02 +"), 14, "see 0 000 +");
  testing::writeFile(dir.path / "db/data.verb", data);
  const RunResult run = runIn(dir.path, kProgram + " -d db -w db/scowl -o input.txt 2> err.txt");
  EXPECT_EQ(run.status, 2);
  const std::string err = readFile(dir.path / "err.txt");
  EXPECT_TRUE(err.starts_with("babble-words: cannot read the WordNet database: db/data.verb:4: "))
      << err;
  EXPECT_FALSE(fs::exists(dir.path / "input.txt"));
}

TEST(ProgramTest, CountOptionsLimitEachList) {
  const TempDir dir;
  for (const char* counts :
       {"--nouns=0", "--nouns=0 --adjectives=0 --verbs=0", "--nouns=32768 --adverbs=0"}) {
    EXPECT_EQ(runIn(dir.path, kOnFixture + " " + counts + " > /dev/null").status, 0) << counts;
  }
  const RunResult run =
      runIn(dir.path, kOnFixture + " --nouns=3 --adjectives 2 --verbs=1 --adverbs=0");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, listOfFixture({3, 2, 1, 0}));
}

TEST(ProgramTest, AMissingSourceNamesThePackage) {
  const struct {
    const char* sources;
    const char* file;
    const char* hint;
  } cases[] = {
      {"-d missing", "missing/index.noun",
       "\nbabble-words: on Debian it is the package wordnet-base (apt-get install "
       "wordnet-base); --database names another directory\n"},
      {"-w missing", "missing/english-words.10",
       "\nbabble-words: on Debian they are the package scowl (apt-get install scowl); "
       "--word-lists names another directory\n"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const RunResult run =
        runIn(dir.path, kOnFixture + " " + c.sources + " -o input.txt 2> err.txt");
    EXPECT_EQ(run.status, 2);
    const std::string err = readFile(dir.path / "err.txt");
    EXPECT_NE(err.find("babble-words: cannot read "), std::string::npos) << err;
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with(c.hint)) << err;
    EXPECT_FALSE(fs::exists(dir.path / "input.txt"));
  }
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
      {"--version --colour", "unrecognized option '--colour'"},
      {"-h -x", "unrecognized option '-x'"},
      {"--help --nouns=x", "invalid word count 'x'"},
      {"--output=", "the output file is an empty name"},
      {"-o ''", "the output file is an empty name"},
      {"--database=", "the database directory is an empty name"},
      {"--word-lists=", "the word list directory is an empty name"},
      {"--nouns=0 --adjectives=0 --verbs=0 --adverbs=0", "every word count is 0"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const RunResult run = runIn(dir.path, kOnFixture + " " + c.arguments + " 2> err.txt");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.output, "") << c.arguments;
    // The message and the hint, nothing else: getopt says nothing of its own.
    const std::string err = readFile(dir.path / "err.txt");
    EXPECT_TRUE(err.starts_with(std::string("babble-words: ") + c.message)) << err;
    EXPECT_TRUE(err.ends_with("\nTry 'babble-words --help' for more information.\n")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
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
  // The first of them is answered, and needs no database.
  EXPECT_EQ(runIn(dir.path, kProgram + " -d missing --version --help").output, version.output);
  EXPECT_EQ(runIn(dir.path, kProgram + " -h --version").output, help.output);
}

TEST(ProgramTest, AFailedWriteExitsWithStatus1) {
  const struct {
    const char* arguments;
    const char* err;
  } cases[] = {
      {"-o no/such/dir/input.txt",
       "cannot create no/such/dir/input.txt: No such file or directory"},
      {"-o .", "cannot create .: Is a directory"},
      {"-o loop", "cannot create loop: Too many levels of symbolic links"},
      {"> /dev/full", "cannot write standard output: No space left on device"},
      {"--help > /dev/full", "write error: No space left on device"},
      {"--version > /dev/full", "write error: No space left on device"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    fs::create_symlink("loop", dir.path / "loop");
    const RunResult run = runIn(dir.path, kOnFixture + " " + c.arguments + " 2> err.txt");
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(readFile(dir.path / "err.txt"), std::string("babble-words: ") + c.err + "\n");
  }
}

// The samples of reading/ are what sample-clauses writes for their seeds
// with examples/wordnet.txt, as reading/sample.sh runs it: one clause a
// line, numbered.
TEST(SampleClausesTest, TheCommittedSamplesAreTheClausesOfTheirSeeds) {
  const TempDir dir;
  for (const char* name : {"a", "b"}) {
    const std::string seeds = readFile(std::string(BABBLE_READING "/seeds-") + name + ".txt");
    std::string arguments;
    for (char c : seeds) arguments += c == '\n' ? ' ' : c;
    const RunResult run =
        runIn(dir.path, shellQuote(BABBLE_SAMPLE_BINARY) + " " +
                            shellQuote(BABBLE_WORDNET_EXAMPLE) + " 200 " + arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, readFile(std::string(BABBLE_READING "/sample-") + name + ".txt")) << name;
  }
  const RunResult few = runIn(dir.path, shellQuote(BABBLE_SAMPLE_BINARY) + " " +
                                            shellQuote(BABBLE_WORDNET_EXAMPLE) + " 2 1800000000");
  EXPECT_EQ(few.output.substr(0, 3), "1. ");
  EXPECT_EQ(std::count(few.output.begin(), few.output.end(), '\n'), 2);
  EXPECT_EQ(runIn(dir.path, shellQuote(BABBLE_SAMPLE_BINARY) + " 2> /dev/null").status, 2);
}

// Clauses of `passes` passes each, numbered: babble's passes with a list
// of one noun, one verb and no conjunction ("dog sees dog"), where only a
// full stop ends a clause.
std::string clausesOf(std::initializer_list<int> passes) {
  std::string lines;
  int number = 0;
  for (int clause : passes) {
    lines += std::to_string(++number) + ".";
    for (int i = 0; i < clause; ++i) lines += " dog sees dog";
    lines += "\n";
  }
  return lines;
}

// sample-clauses on small lists, whose clauses can be told in advance.
TEST(SampleClausesTest, CutsTheTextIntoItsClauses) {
  const TempDir dir;
  testing::writeFile(dir.path / "and.txt", "<nouns 1 dog <verbs 1 sees <conjunctions 1 and");
  testing::writeFile(dir.path / "none.txt", "<nouns 1 dog <verbs 1 sees");
  testing::writeFile(dir.path / "cut.txt", "<verbs 1 sees <conjunctions 1 and <nouns 2 dog");
  std::string all48;
  for (int i = 1; i <= 48; ++i) all48 += std::to_string(i) + ". dog sees dog\n";
  const struct {
    const char* arguments;
    std::string out;
  } cases[] = {
      // A count larger than the seeds give: every clause of them, no more.
      {"and.txt 1000 1", all48},
      {"and.txt 2 1 2", "1. dog sees dog\n2. dog sees dog\n"},  // a smaller one: the first
      // The last of seed 2354's passes runs on: its clause ends with the text.
      {"none.txt 1000 2354", clausesOf({3, 2, 1, 1, 3, 5, 5, 1, 2, 8, 8, 7, 2})},
      // The second noun is missing, so empty: it shows as nothing, before a
      // full stop (clause 3) as elsewhere.
      {"cut.txt 5 1", "1. dog sees dog\n2. sees dog\n3. dog sees\n4. sees\n5. dog sees\n"},
  };
  for (const auto& c : cases) {
    const RunResult run =
        runIn(dir.path, shellQuote(BABBLE_SAMPLE_BINARY) + " " + c.arguments + " 2> err.txt");
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(run.output, c.out) << c.arguments;
    EXPECT_EQ(readFile(dir.path / "err.txt"), "") << c.arguments;
  }
}

TEST(SampleClausesTest, AWrongCommandLineOrFileExitsWithStatus2) {
  const TempDir dir;
  testing::writeFile(dir.path / "and.txt", "<nouns 1 dog <verbs 1 sees <conjunctions 1 and");
  const std::string usage = "Usage: sample-clauses FILE COUNT SEED...\n";
  const struct {
    const char* arguments;
    std::string err;
  } cases[] = {
      {"", usage},
      {"and.txt 2", usage},
      {"and.txt 2x 1", usage},
      {"and.txt -1 1", usage},
      {"and.txt 2 4294967296", usage},  // past 32 bits
      {"and.txt 2 1 x", usage},         // a seed after those the count needs
      {"missing.txt 2 1", "sample-clauses: cannot read missing.txt\n"},
      {". 2 1", "sample-clauses: cannot read .\n"},  // opens, but cannot be read
  };
  for (const auto& c : cases) {
    const RunResult run =
        runIn(dir.path, shellQuote(BABBLE_SAMPLE_BINARY) + " " + c.arguments + " 2> err.txt");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.output, "") << c.arguments;
    EXPECT_EQ(readFile(dir.path / "err.txt"), c.err) << c.arguments;
  }
}

}  // namespace
}  // namespace babble
