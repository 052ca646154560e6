// babble in a hostile environment: whatever happens to its files and its
// console, it exits 0 and keeps whatever could still be written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/babble_command.h"
#include "testing/test_util.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::readFile;
using testing::reportFor;
using testing::RunResult;
using testing::runSeeded;
using testing::SeededRun;
using testing::shellQuote;
using testing::TempDir;

using testing::kBabble;

TEST(HostileTest, UnusableInputLoadsNothing) {
  const struct {
    const char* what;
    void (*make)(const fs::path& input);
  } cases[] = {
      {"missing", [](const fs::path&) {}},
      {"empty", [](const fs::path& input) { testing::writeFile(input, ""); }},
      {"a directory", [](const fs::path& input) { fs::create_directory(input); }},
      {"a special file", [](const fs::path& input) { fs::create_symlink("/dev/null", input); }},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    c.make(dir.path / "input.txt");
    const RunResult run = testing::runIn(dir.path, kBabble);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.output, reportFor("") + "\t") << c.what;
    EXPECT_EQ(readFile(dir.path / "output.txt"), "") << c.what;
  }
}

TEST(HostileTest, UnreadableInputLoadsNothing) {
  const TempDir dir;
  testing::writeFile(dir.path / "input.txt", "<nouns 1 dog <verbs 1 sees");
  fs::permissions(dir.path / "input.txt", fs::perms::none);
  if (readFile(dir.path / "input.txt") != "") {
    GTEST_SKIP() << "this user (root?) can read a file without read permission";
  }
  const RunResult run = testing::runIn(dir.path, kBabble);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, reportFor("") + "\t");
  EXPECT_EQ(readFile(dir.path / "output.txt"), "");
}

TEST(HostileTest, UncreatableOutputStillPrintsTheReport) {
  const TempDir dir;
  fs::create_directory(dir.path / "output.txt");
  const std::string input = "<nouns 1 dog <verbs 1 sees";
  testing::writeFile(dir.path / "input.txt", input);
  const RunResult run = testing::runIn(dir.path, kBabble);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, reportFor(input) + "\t");
  EXPECT_TRUE(fs::is_directory(dir.path / "output.txt"));
}

// A report far larger than a pipe holds, so that a reader that goes away
// does so while babble is still writing it.
std::string manyNouns() {
  std::string input = "<verbs 2 sees finds <nouns 200000";
  for (int i = 0; i < 200000; ++i) input += " noun" + std::to_string(i);
  return input;
}

TEST(HostileTest, FailingStandardOutputLosesNothingElse) {
  const std::string input = manyNouns();
  const struct {
    const char* what;
    std::string command;
  } cases[] = {
      {"closed", kBabble + " >&-; echo $? > status"},
      // Both closed: neither may go to a file opened later, or output.txt
      // takes descriptor 1 and gets the report.
      {"closed with standard input", kBabble + " <&- >&-; echo $? > status"},
      {"unwritable", kBabble + " > /dev/full; echo $? > status"},
      {"reader gone", "{ " + kBabble + "; echo $? > status; } | head -c 100 > /dev/null"},
  };
  for (const auto& c : cases) {
    const SeededRun seeded = testing::runFresh(&input, c.command);
    EXPECT_TRUE(seeded.textOfClockSeed) << c.what;
    EXPECT_EQ(seeded.run.output, "") << c.what;
    EXPECT_EQ(seeded.status, "0\n") << c.what;
  }
}

// input.txt a link to a terminal: a Ctrl-D ends it, and babble reads no more
// (a terminal gives more after an end of file). script gives babble the
// terminal; the Ctrl-D typed is the only one, as script's own input stays
// open until babble is done, and `timeout` ends a babble that waits on.
TEST(HostileTest, OneCtrlDEndsATerminalInput) {
  if (std::system("script --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "script (util-linux) is needed for a terminal";
  }
  const TempDir dir;
  fs::create_symlink("/dev/stdin", dir.path / "input.txt");
  const std::string typed = "<nouns 1 dog <verbs 1 sees\n";
  const std::string command = "{ printf " + shellQuote(typed + "\004") +
                              "; while [ ! -e done ]; do sleep 0.05; done; } | " +
                              "{ timeout 10 script -qec " + shellQuote(kBabble) +
                              " /dev/null > /dev/null; echo $? > status; touch done; }";
  const SeededRun seeded = runSeeded(dir.path, nullptr, command, &typed);
  EXPECT_EQ(seeded.status, "0\n");
  EXPECT_TRUE(seeded.textOfClockSeed) << seeded.text;
}

// Inputs at the edges of the format, each run whole: under the sanitizers
// this shows that none of them reads or writes outside memory or leaks.
TEST(HostileTest, ExtremeInputsRunWhole) {
  const std::string verbs = "<verbs 2 sees finds ";
  std::string manyTags = verbs;
  for (int i = 0; i < 1000000; ++i) manyTags += "<nouns ";
  const struct {
    const char* what;
    std::string input;
  } cases[] = {
      {"a megabyte-long word", verbs + "<nouns 2 " + std::string(1 << 20, 'w') + " x"},
      {"a megabyte-long junk token", std::string(1 << 20, '<') + " " + verbs + "<nouns 1 dog"},
      {"a million tags in a row", manyTags + "1 dog"},
      {"NULs, byte 26 and high bytes", verbs + "<nouns 3 \0d\0 \x80\xff\xfe \0\x1a<nouns 0"s},
      {"a lone byte-order mark", "\xEF\xBB\xBF"},
      {"counts at the 32-bit edges",
       "<nouns 2147483647 <adverbs 2147483648 <adjectives 4294967295 <articles 4294967296 "
       "<conjunctions -2147483648 <prepositions 99999999999999999999"},
      {"empty lists to draw from", verbs + "<nouns 1 dog <articles 0 <adjectives -1 <adverbs x"},
  };
  for (const auto& c : cases) {
    // Standard output to /dev/full: a count of two billion would print two
    // billion lines; a failed console stops the report at its first line.
    const SeededRun seeded = testing::runFresh(&c.input, kBabble + " > /dev/full");
    EXPECT_EQ(seeded.run.status, 0) << c.what;
    EXPECT_TRUE(seeded.textOfClockSeed) << c.what;
  }
}

}  // namespace
}  // namespace babble
