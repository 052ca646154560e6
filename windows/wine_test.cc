// The Windows programs (64-bit and 32-bit) under Wine against the Linux
// build, on the cases of testing/foreign_build.h, and what only Windows has:
// the messages and the default folders of babble-words.exe, which tell of
// the downloads a Windows user needs instead of Debian's packages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/foreign_build.h"
#include "testing/test_util.h"

namespace babble {
namespace {

using testing::ForeignBuild;
using testing::readFile;
using testing::runIn;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;

// Wine may say on standard error that it set up its prefix.
ForeignBuild windowsBuild(const char* bin, const char* skip) {
  return {
      bin, skip,
      "WINEDEBUG=-all WINEPREFIX=" + shellQuote(BABBLE_WINEPREFIX) + " " + shellQuote(BABBLE_WINE),
      ".exe", true};
}

const ForeignBuild kWin64 = windowsBuild(BABBLE_WIN64_BIN, BABBLE_WIN64_SKIP);
const ForeignBuild kWin32 = windowsBuild(BABBLE_WIN32_BIN, BABBLE_WIN32_SKIP);

const testing::NativeBuild kLinux{BABBLE_BINARY, BABBLE_CHECK_BINARY, BABBLE_WORDS_BINARY,
                                  BABBLE_EXAMPLES, WORDS_TESTDATA};

TEST(WineTest, The64BitBuildWritesTheSameBytes) {
  testing::expectTheTextOfTheNativeBuild(kWin64, kLinux);
}

TEST(WineTest, The32BitBuildWritesTheSameBytes) {
  testing::expectTheTextOfTheNativeBuild(kWin32, kLinux);
}

TEST(WineTest, AFailingConsoleLosesNothingElse64) {
  testing::expectAFailingConsoleToLoseNothingElse(kWin64);
}

TEST(WineTest, AFailingConsoleLosesNothingElse32) {
  testing::expectAFailingConsoleToLoseNothingElse(kWin32);
}

TEST(WineTest, TheCheckerFindsWhatTheLinuxOneFinds64) {
  testing::expectTheFindingsOfTheNativeBuild(kWin64, kLinux);
}

TEST(WineTest, TheCheckerFindsWhatTheLinuxOneFinds32) {
  testing::expectTheFindingsOfTheNativeBuild(kWin32, kLinux);
}

// Without a database or word lists, the messages say where a Windows user
// gets them, each hint whole on a line of its own, and name the paths as
// Windows writes them.
void expectTheMessagesOfWindows(const ForeignBuild& build) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  const std::string words = testing::commandOf(build, "babble-words");
  const TempDir windowsDir;
  const RunResult missing = runIn(windowsDir.path, words + " -d missing 2> err.txt");
  EXPECT_EQ(missing.status, 2);
  const std::string err = readFile(windowsDir.path / "err.txt");
  EXPECT_NE(err.find("babble-words: cannot read the WordNet database: missing\\index.noun"),
            std::string::npos)
      << err;
  EXPECT_TRUE(err.ends_with(
      "\r\nbabble-words: download WordNet-3.0.tar.gz from "
      "https://wordnet.princeton.edu/download/current-version and unpack it in the current folder "
      "(tar -xf WordNet-3.0.tar.gz), or name its dict folder with -d, as in: babble-words -d "
      "D:\\WordNet-3.0\\dict\r\n"))
      << err;
  EXPECT_EQ(err.find("apt-get"), std::string::npos) << err;

  const RunResult noLists = runIn(
      windowsDir.path, words + " -d " + shellQuote(WORDS_TESTDATA) + " -w missing 2> err.txt");
  EXPECT_EQ(noLists.status, 2);
  const std::string listsErr = readFile(windowsDir.path / "err.txt");
  EXPECT_NE(listsErr.find("babble-words: cannot read the word lists: missing\\"), std::string::npos)
      << listsErr;
  EXPECT_TRUE(listsErr.ends_with(
      "\r\nbabble-words: download scowl-2020.12.07.tar.gz from http://wordlist.aspell.net and "
      "unpack it in the current folder (tar -xf scowl-2020.12.07.tar.gz), or name its final "
      "folder with -w, as in: babble-words -w D:\\scowl-2020.12.07\\final\r\n"))
      << listsErr;
  EXPECT_EQ(listsErr.find("apt-get"), std::string::npos) << listsErr;
}

// The database and the word lists unpacked in the current folder, where the
// README says to, are found there; --help names those folders, and no
// directory of Debian's.
void expectTheDefaultFoldersOfWindows(const ForeignBuild& build) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  const std::string words = testing::commandOf(build, "babble-words");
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
  EXPECT_EQ(windowsRun.output, testing::onConsoleOf(build, linuxRun.output));

  const RunResult help = runIn(windowsDir.path, words + " --help 2> /dev/null");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("(default WordNet-3.0\\dict)"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("(default scowl-2020.12.07\\final)"), std::string::npos)
      << help.output;
  EXPECT_EQ(help.output.find("/usr/share"), std::string::npos) << help.output;
}

TEST(WineTest, TheDefaultFoldersAreWindowsOnes64) { expectTheDefaultFoldersOfWindows(kWin64); }

TEST(WineTest, TheDefaultFoldersAreWindowsOnes32) { expectTheDefaultFoldersOfWindows(kWin32); }

TEST(WineTest, TheWordListIsTheLinuxOne64) {
  testing::expectTheWordListOfTheNativeBuild(kWin64, kLinux);
  expectTheMessagesOfWindows(kWin64);
}

TEST(WineTest, TheWordListIsTheLinuxOne32) {
  testing::expectTheWordListOfTheNativeBuild(kWin32, kLinux);
  expectTheMessagesOfWindows(kWin32);
}

}  // namespace
}  // namespace babble
