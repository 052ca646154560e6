// The Windows programs (64-bit and 32-bit) under Wine against the Linux
// build, in fresh directories. babble gives the same standard output byte for
// byte and writes into output.txt the text of a seed from the run's clock
// window, also when its standard output fails. babble-check and babble-words
// give the Linux results: the same files and statuses, and the same console
// text in the line ends of the Windows console (CR LF).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/test_util.h"

namespace babble {
namespace {

using testing::readFile;
using testing::runIn;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;

struct WindowsBuild {
  const char* bin;   // the folder of its programs
  const char* skip;  // why they cannot run here, or ""
};

constexpr WindowsBuild kWin64{BABBLE_WIN64_BIN, BABBLE_WIN64_SKIP};
constexpr WindowsBuild kWin32{BABBLE_WIN32_BIN, BABBLE_WIN32_SKIP};

const std::string kExamples = BABBLE_EXAMPLES;

// The shell command that runs `program` of `build` under Wine. Wine may say
// on standard error that it set up its prefix.
std::string underWine(const WindowsBuild& build, const std::string& program) {
  return "WINEDEBUG=-all WINEPREFIX=" + shellQuote(BABBLE_WINEPREFIX) + " " +
         shellQuote(BABBLE_WINE) + " " + shellQuote(std::string(build.bin) + "/" + program);
}

// `text` as a program prints it on a Windows console, where the C library
// ends each line with CR LF.
std::string withCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

void expectTheBytesOfTheLinuxBuild(const WindowsBuild& build) {
  if (build.skip[0] != '\0') GTEST_SKIP() << build.skip;
  const std::string wine = underWine(build, "babble.exe") + " 2> /dev/null";
  const struct {
    const char* what;
    const char* input;  // null: no input.txt at all
  } cases[] = {
      {"every category",
       "<nouns 3> dog cat bird <adjectives 2> red quiet <verbs 2> sees chases <adverbs 1 slowly "
       "<articles 1 the <prepositions 2 on under <conjunctions 2 and but"},
      {"CR LF input", "<nouns 2\r\ndog\r\ncat\r\n<verbs 1\r\nsees\r\n"},
      {"byte 26", "<nouns 2 dog cat <verbs 1 sees\x1a <adverbs 1 never"},
      {"a list cut short", "<verbs 1 sees <nouns 4 dog cat"},
      {"no input.txt", nullptr},
  };
  for (const auto& c : cases) {
    const std::string input = c.input != nullptr ? c.input : "";
    const TempDir linuxDir, windowsDir;
    if (c.input != nullptr) testing::writeFile(linuxDir.path / "input.txt", input);
    const RunResult linuxRun = runIn(linuxDir.path, shellQuote(BABBLE_BINARY));
    const testing::SeededRun windowsRun =
        testing::runSeeded(windowsDir.path, c.input != nullptr ? &input : nullptr, wine);
    EXPECT_EQ(windowsRun.run.status, 0) << c.what;
    EXPECT_EQ(windowsRun.run.output, linuxRun.output) << c.what;
    EXPECT_TRUE(windowsRun.textOfClockSeed) << c.what << ":\n" << windowsRun.text;
  }
}

TEST(WineTest, The64BitBuildWritesTheSameBytes) { expectTheBytesOfTheLinuxBuild(kWin64); }

TEST(WineTest, The32BitBuildWritesTheSameBytes) { expectTheBytesOfTheLinuxBuild(kWin32); }

// A write to the console that fails, or a pipe whose reader has gone, must
// end the report and nothing else. A list of two billion words makes a
// report far larger than a pipe holds, which a failure taken for success, or
// a retry that never ends, would go on writing until `timeout` ends it.
void expectAFailingConsoleToLoseNothingElse(const WindowsBuild& build) {
  if (build.skip[0] != '\0') GTEST_SKIP() << build.skip;
  const std::string input = "<verbs 2 sees finds <nouns 2000000000 dog cat";
  const std::string babble = "timeout 120 env " + underWine(build, "babble.exe") + " 2> /dev/null";
  const struct {
    const char* what;
    std::string command;
  } cases[] = {
      {"a full device", babble + " > /dev/full; echo $? > status"},
      {"a pipe closed at once", "{ " + babble + "; echo $? > status; } | true"},
      {"a reader gone on the way",
       "{ " + babble + "; echo $? > status; } | head -c 100 > /dev/null"},
  };
  for (const auto& c : cases) {
    const testing::SeededRun seeded = testing::runFresh(&input, c.command);
    EXPECT_EQ(seeded.status, "0\n") << c.what;
    EXPECT_EQ(seeded.run.output, "") << c.what;
    EXPECT_TRUE(seeded.textOfClockSeed)
        << c.what << ": output.txt has " << seeded.text.size() << " bytes";
  }
}

TEST(WineTest, AFailingConsoleLosesNothingElse64) {
  expectAFailingConsoleToLoseNothingElse(kWin64);
}

TEST(WineTest, AFailingConsoleLosesNothingElse32) {
  expectAFailingConsoleToLoseNothingElse(kWin32);
}

// Runs `linuxCommand` and `windowsCommand` each in a fresh directory that
// holds `input` as input.txt (unless it is null), and expects the same
// status and the same standard output, in the Windows console's line ends.
void expectTheLinuxResult(const std::string& what, const std::string* input,
                          const std::string& linuxCommand, const std::string& windowsCommand) {
  const TempDir linuxDir, windowsDir;
  if (input != nullptr) {
    testing::writeFile(linuxDir.path / "input.txt", *input);
    testing::writeFile(windowsDir.path / "input.txt", *input);
  }
  const RunResult linuxRun = runIn(linuxDir.path, linuxCommand);
  const RunResult windowsRun = runIn(windowsDir.path, windowsCommand + " 2> /dev/null");
  EXPECT_EQ(windowsRun.status, linuxRun.status) << what;
  EXPECT_EQ(windowsRun.output, withCrLf(linuxRun.output)) << what;
}

void expectTheCheckerOfTheLinuxBuild(const WindowsBuild& build) {
  if (build.skip[0] != '\0') GTEST_SKIP() << build.skip;
  const std::string check = underWine(build, "babble-check.exe");
  const std::string linuxCheck = shellQuote(BABBLE_CHECK_BINARY);
  // The examples check clean; the faulty list has a warning of each kind.
  const std::string faulty =
      "<nouns 3> dog cat bird\n<verb 2> sees chases\n<adjectives 3> red quiet\n"
      "<articles 1> the\n<conjunctions and\n";
  const struct {
    const char* what;
    std::string input;
  } cases[] = {
      {"examples/input.txt", readFile(kExamples + "/input.txt")},
      {"examples/wordnet.txt", readFile(kExamples + "/wordnet.txt")},
      {"a faulty list", faulty},
  };
  for (const auto& c : cases) {
    expectTheLinuxResult(c.what, &c.input, linuxCheck, check);
    expectTheLinuxResult(std::string(c.what) + ", quiet", &c.input, linuxCheck + " -q input.txt",
                         check + " -q input.txt");
  }
}

TEST(WineTest, TheCheckerFindsWhatTheLinuxOneFinds64) { expectTheCheckerOfTheLinuxBuild(kWin64); }

TEST(WineTest, TheCheckerFindsWhatTheLinuxOneFinds32) { expectTheCheckerOfTheLinuxBuild(kWin32); }

void expectTheWordListOfTheLinuxBuild(const WindowsBuild& build) {
  if (build.skip[0] != '\0') GTEST_SKIP() << build.skip;
  const std::string words = underWine(build, "babble-words.exe");
  const std::string linuxWords = shellQuote(BABBLE_WORDS_BINARY);
  // The fixture database and its own word lists, never the ones installed.
  const std::string database = " -d " + shellQuote(WORDS_TESTDATA) + " -w " +
                               shellQuote(std::string(WORDS_TESTDATA) + "/scowl");

  // Into a file, the very bytes; on the console, the same lines.
  const TempDir linuxDir, windowsDir;
  const RunResult linuxRun = runIn(linuxDir.path, linuxWords + database + " -o list.txt");
  const RunResult windowsRun =
      runIn(windowsDir.path, words + database + " -o list.txt 2> /dev/null");
  EXPECT_EQ(linuxRun.status, 0);
  EXPECT_EQ(windowsRun.status, 0);
  const std::string list = readFile(linuxDir.path / "list.txt");
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(readFile(windowsDir.path / "list.txt"), list);
  expectTheLinuxResult("the list on the console", nullptr, linuxWords + database, words + database);
  expectTheLinuxResult("smaller lists", nullptr, linuxWords + database + " --nouns=2 --verbs=1",
                       words + database + " --nouns=2 --verbs=1");

  // Without a database, the message says where a Windows user gets one.
  const RunResult missing = runIn(windowsDir.path, words + " -d missing 2> err.txt");
  EXPECT_EQ(missing.status, 2);
  const std::string err = readFile(windowsDir.path / "err.txt");
  EXPECT_NE(err.find("babble-words: cannot read the WordNet database: missing\\index.noun"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("https://wordnet.princeton.edu/"), std::string::npos) << err;
  EXPECT_NE(err.find("tar -xf WordNet-3.0.tar.gz"), std::string::npos) << err;
  EXPECT_EQ(err.find("apt-get"), std::string::npos) << err;

  // Nor without SCOWL's word lists.
  const RunResult noLists = runIn(
      windowsDir.path, words + " -d " + shellQuote(WORDS_TESTDATA) + " -w missing 2> err.txt");
  EXPECT_EQ(noLists.status, 2);
  const std::string listsErr = readFile(windowsDir.path / "err.txt");
  EXPECT_NE(listsErr.find("babble-words: cannot read the word lists: missing\\"), std::string::npos)
      << listsErr;
  EXPECT_NE(listsErr.find("http://wordlist.aspell.net"), std::string::npos) << listsErr;
  EXPECT_EQ(listsErr.find("apt-get"), std::string::npos) << listsErr;
}

// The database and the word lists unpacked in the current folder, where the
// README says to, are found there; --help names those folders, and no
// directory of Debian's.
void expectTheDefaultFoldersOfWindows(const WindowsBuild& build) {
  if (build.skip[0] != '\0') GTEST_SKIP() << build.skip;
  const std::string words = underWine(build, "babble-words.exe");
  const TempDir linuxDir, windowsDir;
  const RunResult linuxRun =
      runIn(linuxDir.path, shellQuote(BABBLE_WORDS_BINARY) + " -d " + shellQuote(WORDS_TESTDATA) +
                               " -w " + shellQuote(std::string(WORDS_TESTDATA) + "/scowl"));
  const std::filesystem::path database = windowsDir.path / "WordNet-3.0" / "dict";
  std::filesystem::create_directories(database);
  for (const auto& entry : std::filesystem::directory_iterator(WORDS_TESTDATA)) {
    if (entry.is_regular_file()) std::filesystem::copy(entry.path(), database);
  }
  std::filesystem::create_directories(windowsDir.path / "scowl-2020.12.07");
  std::filesystem::copy(std::string(WORDS_TESTDATA) + "/scowl",
                        windowsDir.path / "scowl-2020.12.07" / "final");
  const RunResult windowsRun = runIn(windowsDir.path, words + " 2> /dev/null");
  EXPECT_EQ(linuxRun.status, 0);
  EXPECT_EQ(windowsRun.status, 0);
  EXPECT_EQ(windowsRun.output, withCrLf(linuxRun.output));

  const RunResult help = runIn(windowsDir.path, words + " --help 2> /dev/null");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("(default WordNet-3.0\\dict)"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("(default scowl-2020.12.07\\final)"), std::string::npos)
      << help.output;
  EXPECT_EQ(help.output.find("/usr/share"), std::string::npos) << help.output;
}

TEST(WineTest, TheDefaultFoldersAreWindowsOnes64) { expectTheDefaultFoldersOfWindows(kWin64); }

TEST(WineTest, TheDefaultFoldersAreWindowsOnes32) { expectTheDefaultFoldersOfWindows(kWin32); }

TEST(WineTest, TheWordListIsTheLinuxOne64) { expectTheWordListOfTheLinuxBuild(kWin64); }

TEST(WineTest, TheWordListIsTheLinuxOne32) { expectTheWordListOfTheLinuxBuild(kWin32); }

}  // namespace
}  // namespace babble
