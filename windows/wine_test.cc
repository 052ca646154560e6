// Each babble.exe (64-bit and 32-bit) under Wine against the Linux build, in
// fresh directories: the same standard output byte for byte, and output.txt
// the text of a seed from the run's clock window.

#include <gtest/gtest.h>

#include <string>

#include "testing/test_util.h"

namespace babble {
namespace {

using testing::shellQuote;

// Runs the cases on `exe`, unless `skip` says why it cannot run here.
void expectTheBytesOfTheLinuxBuild(const std::string& exe, const std::string& skip) {
  if (!skip.empty()) GTEST_SKIP() << skip;
  const std::string wine = "WINEDEBUG=-all WINEPREFIX=" + shellQuote(BABBLE_WINEPREFIX) + " " +
                           shellQuote(BABBLE_WINE) + " " + shellQuote(exe) + " 2> /dev/null";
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
    const testing::TempDir linuxDir, windowsDir;
    if (c.input != nullptr) testing::writeFile(linuxDir.path / "input.txt", input);
    const testing::RunResult linuxRun = testing::runIn(linuxDir.path, shellQuote(BABBLE_BINARY));
    const testing::SeededRun windowsRun =
        testing::runSeeded(windowsDir.path, c.input != nullptr ? &input : nullptr, wine);
    EXPECT_EQ(windowsRun.run.status, 0) << c.what;
    EXPECT_EQ(windowsRun.run.output, linuxRun.output) << c.what;
    EXPECT_TRUE(windowsRun.textOfClockSeed) << c.what << ":\n" << windowsRun.text;
  }
}

TEST(WineTest, The64BitBuildWritesTheSameBytes) {
  expectTheBytesOfTheLinuxBuild(BABBLE_WIN64_EXE, BABBLE_WIN64_SKIP);
}

TEST(WineTest, The32BitBuildWritesTheSameBytes) {
  expectTheBytesOfTheLinuxBuild(BABBLE_WIN32_EXE, BABBLE_WIN32_SKIP);
}

}  // namespace
}  // namespace babble
