// Whole-program tests: the built babble runs in a fresh directory and its
// standard output, "output.txt" and exit status are compared byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace babble
