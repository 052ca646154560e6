// babble when the system pushes back: memory running out, a file-size limit,
// a console that cannot take the report as fast as it is written. In each
// the run ends normally, with exit status 0 and no message, and nothing that
// could be written is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/babble_command.h"
#include "testing/test_util.h"

namespace babble {
namespace {

using testing::readFile;
using testing::reportFor;
using testing::runSeeded;
using testing::SeededRun;
using testing::shellQuote;
using testing::TempDir;

using testing::kBabble;
const std::string kSmallLists = "<nouns 2 dog cat <verbs 2 sees finds <adverbs 1 slowly ";

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BABBLE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BABBLE_ASAN 1
#endif

TEST(LimitsTest, RunningOutOfMemoryEndsLoadingCleanly) {
#ifdef BABBLE_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  // 48 prepositions of 2 MiB each (never drawn, so the text stays small)
  // cannot all be kept in 24 MiB of address space.
  constexpr int kWords = 48;
  const std::string word(2 << 20, 'p');
  std::string input = kSmallLists + "<prepositions " + std::to_string(kWords);
  for (int i = 0; i < kWords; ++i) input += " " + word;
  input += " <conjunctions 1 and";

  const TempDir dir;
  const SeededRun seeded =
      runSeeded(dir.path, &input,
                "ulimit -v 24576 && " + kBabble + " 2> stderr.txt; echo $? > status", &kSmallLists);
  EXPECT_EQ(readFile(dir.path / "status"), "0\n");
  EXPECT_EQ(readFile(dir.path / "stderr.txt"), "");
  EXPECT_TRUE(seeded.textOfClockSeed) << seeded.text.substr(0, 200);

  // The report shows the words kept before memory ran out, then the rest of
  // the list as empty lines, and the lists after it were never loaded.
  const std::string& printed = seeded.run.output;
  std::string head = reportFor(kSmallLists);
  head.resize(head.find("0 Prepositions"));
  head += std::to_string(kWords) + " Prepositions\r\n";
  ASSERT_EQ(printed.substr(0, head.size()), head);
  std::size_t at = head.size();
  int kept = 0;
  while (printed.compare(at, word.size() + 2, word + "\r\n") == 0) {
    at += word.size() + 2;
    ++kept;
  }
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, kWords);
  std::string rest;
  for (int i = kept; i < kWords; ++i) rest += "\r\n";
  EXPECT_EQ(printed.substr(at), rest + "0 Conjunctions\r\n\t");
#endif
}

TEST(LimitsTest, AFileSizeLimitOnlyCutsTheLimitedFiles) {
  const std::string input = readFile(BABBLE_EXAMPLE);
  {
    // Nothing may be written to files; the report goes to a pipe and arrives whole.
    const TempDir dir;
    const SeededRun seeded =
        runSeeded(dir.path, &input,
                  "{ prlimit --fsize=0 " + kBabble + " 2> /dev/null; echo $? > status; } | cat");
    EXPECT_EQ(readFile(dir.path / "status"), "0\n");
    EXPECT_EQ(seeded.run.output, reportFor(input) + "\t");
    EXPECT_EQ(seeded.text, "");
  }
  // Both files limited to 1000 bytes: each keeps its first 1000.
  const TempDir dir;
  testing::writeFile(dir.path / "input.txt", input);
  const std::uint32_t before = testing::clockSeed();
  testing::runIn(dir.path, "prlimit --fsize=1000 " + kBabble +
                               " > stdout.txt 2> stderr.txt; echo $? > status");
  const std::uint32_t after = testing::clockSeed();
  EXPECT_EQ(readFile(dir.path / "status"), "0\n");
  EXPECT_EQ(readFile(dir.path / "stderr.txt"), "");
  EXPECT_EQ(readFile(dir.path / "stdout.txt"), reportFor(input).substr(0, 1000));
  const std::string text = readFile(dir.path / "output.txt");
  EXPECT_EQ(text.size(), 1000u);
  bool ofSeed = false;
  for (std::uint32_t seed = before; seed != after + 1; ++seed) {
    ofSeed = ofSeed || text == testing::textForSeed(input, seed).substr(0, 1000);
  }
  EXPECT_TRUE(ofSeed) << text;
}

// A report far larger than a pipe holds.
std::string manyNouns(int count) {
  std::string input = "<verbs 2 sees finds <nouns " + std::to_string(count);
  for (int i = 0; i < count; ++i) input += " noun" + std::to_string(i);
  return input;
}

TEST(LimitsTest, ANonBlockingConsoleWithASlowReaderGetsEverything) {
  const TempDir dir;
  const std::string input = manyNouns(100000);
  testing::writeFile(dir.path / "input.txt", input);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
  const std::uint32_t before = testing::clockSeed();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(dir.path.c_str()) != 0 || dup2(fds[1], 1) < 0) _exit(127);
    close(fds[0]);
    close(fds[1]);
    execl(BABBLE_BINARY, BABBLE_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The reader pauses while babble fills the pipe, then takes a little at a
  // time: every write that would block must wait, not fail.
  usleep(300000);
  std::string printed;
  char chunk[4096];
  for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) != 0;) {
    if (got < 0) {
      ASSERT_EQ(errno, EINTR);
      continue;
    }
    printed.append(chunk, static_cast<std::size_t>(got));
    if (printed.size() % 200000 < sizeof chunk) usleep(20000);
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::uint32_t after = testing::clockSeed();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(printed, reportFor(input) + "\t");
  EXPECT_TRUE(
      testing::isTextOfSeedBetween(readFile(dir.path / "output.txt"), input, before, after));
}

}  // namespace
}  // namespace babble
