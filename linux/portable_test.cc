// The portable Linux programs, for x86_64 and aarch64, each under qemu-user
// where it is not this machine's processor, against this build, on the
// cases of testing/foreign_build.h; and the messages of babble-words, which
// are this build's byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "testing/foreign_build.h"
#include "testing/test_util.h"

namespace babble {
namespace {

using testing::ForeignBuild;

const ForeignBuild kX86_64{BABBLE_X86_64_BIN, BABBLE_X86_64_SKIP, BABBLE_X86_64_RUNNER, "", false};
const ForeignBuild kAarch64{BABBLE_AARCH64_BIN, BABBLE_AARCH64_SKIP, BABBLE_AARCH64_RUNNER, "",
                            false};

const testing::NativeBuild kNative{BABBLE_BINARY, BABBLE_CHECK_BINARY, BABBLE_WORDS_BINARY,
                                   BABBLE_EXAMPLES, WORDS_TESTDATA};

// The help, the version, and what goes wrong without a database or word
// lists: the same status and the same bytes on both outputs.
void expectTheMessagesOfTheNativeBuild(const ForeignBuild& build) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  const std::string words = testing::commandOf(build, "babble-words");
  const std::string nativeWords = testing::shellQuote(kNative.words);
  const std::string database = " -d " + testing::shellQuote(WORDS_TESTDATA);
  const std::string cases[] = {" --help", " --version", " -d missing", database + " -w missing",
                               " --nouns=x"};
  for (const std::string& arguments : cases) {
    const testing::TempDir nativeDir, foreignDir;
    const testing::RunResult nativeRun =
        testing::runIn(nativeDir.path, nativeWords + arguments + " 2> err");
    const testing::RunResult foreignRun =
        testing::runIn(foreignDir.path, words + arguments + " 2> err");
    EXPECT_EQ(foreignRun.status, nativeRun.status) << arguments;
    EXPECT_EQ(foreignRun.output, nativeRun.output) << arguments;
    EXPECT_EQ(testing::readFile(foreignDir.path / "err"), testing::readFile(nativeDir.path / "err"))
        << arguments;
  }
}

TEST(PortableTest, TheX86_64BuildWritesTheSameBytes) {
  testing::expectTheTextOfTheNativeBuild(kX86_64, kNative);
}

TEST(PortableTest, TheAarch64BuildWritesTheSameBytes) {
  testing::expectTheTextOfTheNativeBuild(kAarch64, kNative);
}

TEST(PortableTest, AFailingConsoleLosesNothingElseX86_64) {
  testing::expectAFailingConsoleToLoseNothingElse(kX86_64);
}

TEST(PortableTest, AFailingConsoleLosesNothingElseAarch64) {
  testing::expectAFailingConsoleToLoseNothingElse(kAarch64);
}

TEST(PortableTest, TheCheckerFindsWhatThisOneFindsX86_64) {
  testing::expectTheFindingsOfTheNativeBuild(kX86_64, kNative);
}

TEST(PortableTest, TheCheckerFindsWhatThisOneFindsAarch64) {
  testing::expectTheFindingsOfTheNativeBuild(kAarch64, kNative);
}

TEST(PortableTest, TheWordListIsThisOneX86_64) {
  testing::expectTheWordListOfTheNativeBuild(kX86_64, kNative);
  expectTheMessagesOfTheNativeBuild(kX86_64);
}

TEST(PortableTest, TheWordListIsThisOneAarch64) {
  testing::expectTheWordListOfTheNativeBuild(kAarch64, kNative);
  expectTheMessagesOfTheNativeBuild(kAarch64);
}

}  // namespace
}  // namespace babble
