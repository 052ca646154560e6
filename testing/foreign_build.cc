#include "testing/foreign_build.h"

#include <gtest/gtest.h>

#include "testing/test_util.h"

namespace babble::testing {

std::string commandOf(const ForeignBuild& build, const std::string& program) {
  const std::string path = shellQuote(build.bin + "/" + program + build.suffix);
  return build.runner.empty() ? path : build.runner + " " + path;
}

std::string onConsoleOf(const ForeignBuild& build, const std::string& text) {
  if (!build.crlfConsole) return text;
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

void expectTheTextOfTheNativeBuild(const ForeignBuild& build, const NativeBuild& native) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  // An emulator may say on standard error that it set itself up.
  const std::string babble = commandOf(build, "babble") + " 2> /dev/null";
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
    const TempDir nativeDir, foreignDir;
    if (c.input != nullptr) writeFile(nativeDir.path / "input.txt", input);
    const RunResult nativeRun = runIn(nativeDir.path, shellQuote(native.babble));
    const SeededRun foreignRun =
        runSeeded(foreignDir.path, c.input != nullptr ? &input : nullptr, babble);
    EXPECT_EQ(foreignRun.run.status, 0) << c.what;
    EXPECT_EQ(foreignRun.run.output, nativeRun.output) << c.what;
    EXPECT_TRUE(foreignRun.textOfClockSeed) << c.what << ":\n" << foreignRun.text;
  }
}

// A list of two billion words makes a report far larger than a pipe holds,
// which a failure taken for success, or a retry that never ends, would go
// on writing until `timeout` ends it.
void expectAFailingConsoleToLoseNothingElse(const ForeignBuild& build) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  const std::string input = "<verbs 2 sees finds <nouns 2000000000 dog cat";
  const std::string babble = "timeout 120 env " + commandOf(build, "babble") + " 2> /dev/null";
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
    const SeededRun seeded = runFresh(&input, c.command);
    EXPECT_EQ(seeded.status, "0\n") << c.what;
    EXPECT_EQ(seeded.run.output, "") << c.what;
    EXPECT_TRUE(seeded.textOfClockSeed)
        << c.what << ": output.txt has " << seeded.text.size() << " bytes";
  }
}

namespace {

// Runs `nativeCommand` and `foreignCommand` each in a fresh directory that
// holds `input` as input.txt (unless it is null), and expects the same
// status and the same standard output, in the foreign console's line ends.
void expectTheNativeResult(const ForeignBuild& build, const std::string& what,
                           const std::string* input, const std::string& nativeCommand,
                           const std::string& foreignCommand) {
  const TempDir nativeDir, foreignDir;
  if (input != nullptr) {
    writeFile(nativeDir.path / "input.txt", *input);
    writeFile(foreignDir.path / "input.txt", *input);
  }
  const RunResult nativeRun = runIn(nativeDir.path, nativeCommand);
  const RunResult foreignRun = runIn(foreignDir.path, foreignCommand + " 2> /dev/null");
  EXPECT_EQ(foreignRun.status, nativeRun.status) << what;
  EXPECT_EQ(foreignRun.output, onConsoleOf(build, nativeRun.output)) << what;
}

}  // namespace

void expectTheFindingsOfTheNativeBuild(const ForeignBuild& build, const NativeBuild& native) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  const std::string check = commandOf(build, "babble-check");
  const std::string nativeCheck = shellQuote(native.check);
  // The examples check clean; the faulty list has a warning of each kind.
  const std::string faulty =
      "<nouns 3> dog cat bird\n<verb 2> sees chases\n<adjectives 3> red quiet\n"
      "<articles 1> the\n<conjunctions and\n";
  const struct {
    const char* what;
    std::string input;
  } cases[] = {
      {"examples/input.txt", readFile(native.examples + "/input.txt")},
      {"examples/wordnet.txt", readFile(native.examples + "/wordnet.txt")},
      {"a faulty list", faulty},
  };
  for (const auto& c : cases) {
    expectTheNativeResult(build, c.what, &c.input, nativeCheck, check);
    expectTheNativeResult(build, std::string(c.what) + ", quiet", &c.input,
                          nativeCheck + " -q input.txt", check + " -q input.txt");
  }
}

void expectTheWordListOfTheNativeBuild(const ForeignBuild& build, const NativeBuild& native) {
  if (!build.skip.empty()) GTEST_SKIP() << build.skip;
  const std::string words = commandOf(build, "babble-words");
  const std::string nativeWords = shellQuote(native.words);
  // The fixture database and its own word lists, never the ones installed.
  const std::string database = " -d " + shellQuote(native.wordsTestdata) + " -w " +
                               shellQuote(native.wordsTestdata + "/scowl");

  // Into a file, the very bytes; on the console, the same lines.
  const TempDir nativeDir, foreignDir;
  const RunResult nativeRun = runIn(nativeDir.path, nativeWords + database + " -o list.txt");
  const RunResult foreignRun =
      runIn(foreignDir.path, words + database + " -o list.txt 2> /dev/null");
  EXPECT_EQ(nativeRun.status, 0);
  EXPECT_EQ(foreignRun.status, 0);
  const std::string list = readFile(nativeDir.path / "list.txt");
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(readFile(foreignDir.path / "list.txt"), list);
  expectTheNativeResult(build, "the list on the console", nullptr, nativeWords + database,
                        words + database);
  expectTheNativeResult(build, "smaller lists", nullptr,
                        nativeWords + database + " --nouns=2 --verbs=1",
                        words + database + " --nouns=2 --verbs=1");
}

}  // namespace babble::testing
