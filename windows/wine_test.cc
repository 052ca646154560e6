// babble.exe under Wine against the Linux build, in fresh directories: the
// same standard output byte for byte, and output.txt the text of a seed from
// the run's clock window.

#include <gtest/gtest.h>

#include <string>

#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::shellQuote;

TEST(WineTest, WindowsBuildWritesTheSameBytes) {
  if (std::string(BABBLE_EXE).empty()) {
    GTEST_SKIP() << "mingw-w64 not found (Debian: g++-mingw-w64-x86-64): no babble.exe to test";
  }
  if (std::string(BABBLE_WINE).empty()) {
    GTEST_SKIP() << "Wine not found (Debian: wine and wine64): babble.exe cannot run here";
  }
  const std::string wine = "WINEDEBUG=-all WINEPREFIX=" + shellQuote(BABBLE_WINEPREFIX) + " " +
                           shellQuote(BABBLE_WINE) + " " + shellQuote(BABBLE_EXE) + " 2> /dev/null";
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

}  // namespace
}  // namespace babble
