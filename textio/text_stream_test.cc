#include "textio/text_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/test_util.h"
#include "textio/system_io.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::captureOutput;
using testing::captureWrites;
using testing::withInput;

// Everything the stream hands out from here on, refilling until the data is used up.
std::string drain(TextInput& in, std::size_t chunk = kInputBufferSize) {
  std::string all;
  for (;;) {
    EXPECT_LE(in.available().size(), chunk);
    all += in.available();
    in.consume(in.available().size());
    if (!in.refill()) return all;
    EXPECT_FALSE(in.available().empty()) << "a refill that succeeds has bytes";
  }
}

TEST(TextInputTest, EndsAtByte26AndPassesEverythingElse) {
  const struct {
    std::string file, read;
    bool follows;  // bytes follow the byte 26
  } cases[] = {
      {"", "", false},
      {"a\r\nb\r\n", "a\r\nb\r\n", false},  // carriage returns are whitespace like any other
      {"ab\x1a"
       "cd",
       "ab", true},
      {"ab\x1a", "ab", false},
      {"\x1a", "", false},
      {"\r\x1a\n", "\r", true},
      {"\0\x80\xff"s, "\0\x80\xff"s, false},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, kInputBufferSize}) {
      withInput(
          c.file,
          [&](TextInput& in) {
            EXPECT_EQ(drain(in, chunk), c.read) << testing::shellQuote(c.file) << " by " << chunk;
            EXPECT_EQ(in.bytesFollowEndByte(), c.follows)
                << testing::shellQuote(c.file) << " by " << chunk;
          },
          chunk);
    }
  }
}

TEST(TextInputTest, ReadsOnAfterAByte26ThatEndsAChunk) {
  const testing::TempDir dir;
  for (const std::string tail : {"", "\n", "cd"}) {
    testing::writeFile(dir.path / "in", std::string(kInputBufferSize - 1, 'a') + "\x1a" + tail);
    TextInput in;
    in.open((dir.path / "in").c_str());
    EXPECT_EQ(drain(in).size(), kInputBufferSize - 1);
    EXPECT_TRUE(in.stoppedAtEndByte());
    const std::uint64_t offset = in.offset();
    EXPECT_EQ(in.bytesFollowEndByte(), !tail.empty()) << testing::shellQuote(tail);
    // The read on takes the buffer: the stream stays where it was, with
    // nothing of the bytes after the 26 to offer.
    EXPECT_EQ(in.offset(), offset);
    EXPECT_EQ(in.previous(), 'a');
    EXPECT_TRUE(in.available().empty());
  }
}

// Asked before the chunk is used up: a stream that has met no byte 26 has
// none for bytes to follow, and one whose chunk ends at the byte reads on
// as at its end, leaving the stream where it stood with nothing to offer.
TEST(TextInputTest, AsksWhatFollowsAByte26FromAnywhere) {
  withInput(
      "ab cd",
      [](TextInput& in) {
        ASSERT_TRUE(in.refill());
        EXPECT_FALSE(in.bytesFollowEndByte());
      },
      2);
  withInput(
      "ab\x1a"
      "cd",
      [](TextInput& in) {
        ASSERT_TRUE(in.refill());
        in.consume(1);
        EXPECT_TRUE(in.bytesFollowEndByte());
        EXPECT_EQ(in.offset(), 1u);
        EXPECT_EQ(in.previous(), 'a');
        EXPECT_TRUE(in.available().empty());
      },
      3);
}

TEST(TextInputTest, ReadsADescriptorItIsGiven) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "piped\x1a", 6), 6);
  close(ends[1]);
  TextInput in;
  in.openDescriptor(ends[0]);
  EXPECT_EQ(drain(in), "piped");
  EXPECT_FALSE(in.bytesFollowEndByte());  // the pipe's end follows the byte 26
  in.close();
  EXPECT_EQ(fcntl(ends[0], F_GETFD), -1);  // the stream owned it

  errno = EBADF;  // as dup leaves it for a closed descriptor
  in.openDescriptor(-1);
  EXPECT_TRUE(in.failed());
  EXPECT_FALSE(in.endOfFile());
  EXPECT_TRUE(in.readError());
  EXPECT_EQ(in.errorNumber(), EBADF);
}

TEST(TextInputTest, ReadsAFileThroughEveryChunk) {
  const testing::TempDir dir;
  const std::string big(3 * kInputBufferSize + 5, 'y');
  const struct {
    std::string file, read;
    bool stoppedAtEndByte;
  } cases[] = {
      {big + "\x1a" + big, big, true},
      {big, big, false},  // meeting the real end of a file is no read error
      {"", "", false},
  };
  for (const auto& c : cases) {
    testing::writeFile(dir.path / "in", c.file);
    TextInput in;
    in.open((dir.path / "in").c_str());
    EXPECT_EQ(drain(in), c.read);
    EXPECT_EQ(in.stoppedAtEndByte(), c.stoppedAtEndByte) << c.file.size();
    EXPECT_FALSE(in.readError()) << c.file.size();
    EXPECT_EQ(in.offset(), c.read.size());
  }
}

TEST(TextInputTest, TracksTheByteBeforeAndTheOffsetAcrossChunks) {
  withInput(
      "ab c<d",
      [](TextInput& in) {
        EXPECT_EQ(in.previous(), ' ');  // the start counts as whitespace
        ASSERT_TRUE(in.skipTo('<'));
        EXPECT_EQ(in.previous(), 'c');  // consumed in an earlier chunk
        EXPECT_EQ(in.offset(), 4u);
        EXPECT_EQ(in.available(), "<d");
        in.close();  // the attached bytes may go now: none stay available
        EXPECT_EQ(in.available(), "");
        EXPECT_EQ(in.offset(), 4u);
        EXPECT_FALSE(in.refill());
      },
      2);
  withInput(
      "ab c<d",
      [](TextInput& in) {
        ASSERT_TRUE(in.skipTo('<'));
        in.consume(1);
        EXPECT_FALSE(in.skipTo('<'));
        EXPECT_EQ(in.offset(), 6u);
      },
      2);
}

TEST(TextInputTest, OpeningOrAttachingAgainStartsAfresh) {
  const testing::TempDir dir;
  testing::writeFile(dir.path / "in", "file text");
  TextInput in;
  in.attach("ab cd", 2);
  EXPECT_EQ(drain(in, 2), "ab cd");
  in.open((dir.path / "in").c_str());
  EXPECT_EQ(in.offset(), 0u);
  EXPECT_EQ(in.previous(), ' ');
  ASSERT_TRUE(in.refill());
  EXPECT_EQ(in.available(), "file text");
  in.consume(4);  // left half read
  in.attach("<x", 1);
  EXPECT_EQ(in.available(), "");
  EXPECT_EQ(in.offset(), 0u);
  EXPECT_EQ(in.previous(), ' ');
  EXPECT_EQ(drain(in, 1), "<x");  // the bytes attached, not the file's rest
}

TEST(TextInputTest, ClosingReleasesTheFileOnce) {
  const testing::TempDir dir;
  testing::writeFile(dir.path / "in", "text");
  const int before = testing::openDescriptors();
  TextInput first;
  first.open((dir.path / "in").c_str());
  EXPECT_EQ(testing::openDescriptors(), before + 1);
  first.close();
  EXPECT_EQ(testing::openDescriptors(), before);
  // The next file may well get the same descriptor: closing the first stream
  // again must leave it alone.
  TextInput second;
  second.open((dir.path / "in").c_str());
  first.close();
  EXPECT_EQ(drain(second), "text");
  EXPECT_FALSE(second.readError());
}

// Started with its standard input closed, babble gets descriptor 0 for the
// first file it opens; that is a file like any other.
TEST(TextStreamTest, DescriptorZeroIsAFileLikeAnyOther) {
  const testing::TempDir dir;
  testing::writeFile(dir.path / "in", "zero");
  const int savedInput = dup(0);  // -1 when it is closed already
  close(0);
  {
    TextInput in;
    errno = EINTR;  // left over from some earlier call: a success does not clear it
    in.open((dir.path / "in").c_str());
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(drain(in), "zero");
    in.close();
    EXPECT_EQ(fcntl(0, F_GETFD), -1);  // closed again
  }
  {
    TextOutput out;
    errno = EINTR;
    out.open((dir.path / "out").c_str());
    EXPECT_FALSE(out.bad());
    out.writeLine("zero");
    out.close();
    EXPECT_EQ(fcntl(0, F_GETFD), -1);
  }
  if (savedInput >= 0) {
    ASSERT_EQ(dup2(savedInput, 0), 0);
    close(savedInput);
  }
  EXPECT_EQ(testing::readFile(dir.path / "out"), "zero\r\n");
}

TEST(TextInputTest, SkipsToEachByteWhereverTheChunksEnd) {
  for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, kInputBufferSize}) {
    withInput(
        "ab c<d x<y",
        [&](TextInput& in) {
          for (const auto& [offset, previous] : {std::pair{4u, 'c'}, std::pair{8u, 'x'}}) {
            ASSERT_TRUE(in.skipTo('<')) << chunk;
            EXPECT_EQ(in.offset(), offset) << chunk;
            EXPECT_EQ(in.previous(), previous) << chunk;
            in.consume(1);
          }
          EXPECT_FALSE(in.skipTo('<'));
          EXPECT_EQ(in.offset(), 10u);
        },
        chunk);
  }
}

TEST(TextInputTest, ShowsEachChunkToItsObserver) {
  std::vector<std::pair<std::string, std::uint64_t>> seen;
  withInput(
      "abcde\x1a"
      "fg",
      [&](TextInput& in) {
        in.observeChunks(
            [](void* context, std::string_view chunk, std::uint64_t offset) {
              static_cast<decltype(seen)*>(context)->emplace_back(chunk, offset);
            },
            &seen);
        drain(in, 2);
      },
      2);
  const decltype(seen) expected = {{"ab", 0}, {"cd", 2}, {"e", 4}};
  EXPECT_EQ(seen, expected);
}

TEST(TextInputTest, UnreadableFileIsFailedWithoutEndOfFile) {
  const testing::TempDir dir;
  const struct {
    std::filesystem::path path;
    int errorNumber;
  } cases[] = {{dir.path / "missing", ENOENT}, {dir.path, EISDIR}};
  for (const auto& c : cases) {
    TextInput in;
    in.open(c.path.c_str());
    EXPECT_FALSE(in.refill()) << c.path;
    EXPECT_TRUE(in.readError()) << c.path;  // a directory opens, but reading it fails
    EXPECT_EQ(in.errorNumber(), c.errorNumber) << c.path;
    EXPECT_FALSE(in.endOfFile()) << c.path;
  }
}

TEST(TextOutputTest, NewlinesGoOutAsCarriageReturnLineFeed) {
  EXPECT_EQ(captureOutput([&](TextOutput& out) {
              out.writeText("one\ntwo\n\n");
              out.flush();
              out.writeText("\t\0\x80\xff\r"s);
            }),
            "one\r\ntwo\r\n\r\n\t\0\x80\xff\r"s);
}

TEST(TextOutputTest, EachLineIsOneWrite) {
  const std::string longLine(kOutputBufferSize + 10, 'w');
  const std::vector<std::string> writes = captureWrites([&](TextOutput& out) {
    out.writeText("a");
    out.writeLine("b");
    out.writeLine("");
    out.flush();  // nothing pending: no write
    out.writeLine(longLine);
  });
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ(writes[0], "ab\r\n");
  EXPECT_EQ(writes[1], "\r\n");
  std::string rest;
  for (std::size_t i = 2; i < writes.size(); ++i) rest += writes[i];
  EXPECT_EQ(rest, longLine + "\r\n");  // a line larger than the buffer goes in pieces
}

TEST(TextOutputTest, LinesOfEveryLengthReachAFileWhole) {
  const testing::TempDir dir;
  std::string expected;
  {
    TextOutput out;
    out.open((dir.path / "out").c_str());
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 40; ++size) sizes.push_back(size);
    for (std::size_t size : {kOutputBufferSize - 2, kOutputBufferSize - 1, kOutputBufferSize + 1})
      sizes.push_back(size);
    for (std::size_t size : sizes) {
      std::string line(size, ' ');
      for (std::size_t i = 0; i < size; ++i) line[i] = static_cast<char>('!' + (size + i) % 90);
      out.writeLine(line);
      expected += line + "\r\n";
      if (size == 20) {  // a line after pending text goes out with it
        out.writeText("pending ");
        expected += "pending ";
      }
    }
    out.close();
  }
  EXPECT_EQ(testing::readFile(dir.path / "out"), expected);
}

TEST(TextOutputTest, LargeTextWithoutFlushIsKeptWhole) {
  std::string text, expected;
  for (int i = 0; i < 100000; ++i) {
    text += "word\n";
    expected += "word\r\n";
  }
  const std::vector<std::string> writes =
      captureWrites([&](TextOutput& out) { out.writeText(text); });
  std::string all;
  for (const std::string& piece : writes) {
    EXPECT_LE(piece.size(), kOutputBufferSize);
    all += piece;
  }
  EXPECT_EQ(all, expected);
}

TEST(TextOutputTest, OpeningAgainHandsOnWhatIsPendingFirst) {
  const testing::TempDir dir;
  std::string first, second;
  const OutputFunction keep = [](void* context, std::string_view bytes) {
    *static_cast<std::string*>(context) += bytes;
    return true;
  };
  const int before = testing::openDescriptors();
  {
    TextOutput out;
    out.attach(keep, &first);
    out.writeText("first\n");
    out.attach(keep, &second);
    out.writeText("second");
    out.open((dir.path / "a").c_str());
    out.writeText("file a");
    out.open((dir.path / "b").c_str());
    EXPECT_EQ(testing::openDescriptors(), before + 1);  // "a" is closed
    out.writeText("file b");
    out.attach(keep, &first);
    EXPECT_EQ(testing::openDescriptors(), before);
    out.writeText(" again");
    out.openConsole();  // what was pending went to `first`, none of it to the console
    out.close();
  }
  EXPECT_EQ(first, "first\r\n again");
  EXPECT_EQ(second, "second");
  EXPECT_EQ(testing::readFile(dir.path / "a"), "file a");
  EXPECT_EQ(testing::readFile(dir.path / "b"), "file b");
}

TEST(TextOutputTest, AClosedStreamDropsLaterWrites) {
  const std::vector<std::string> writes = captureWrites([](TextOutput& out) {
    out.writeText("kept");
    out.close();
    out.writeLine("dropped");
    out.writeText("dropped\n");
    out.flush();
  });
  EXPECT_EQ(writes, std::vector<std::string>{"kept"});
}

TEST(TextOutputTest, ClosingTheConsoleLeavesStandardOutputOpen) {
  TextOutput out;
  out.openConsole();
  out.close();
  EXPECT_NE(fcntl(1, F_GETFD), -1);
}

TEST(TextOutputTest, FailedWriteDropsEverythingAfter) {
  int calls = 0;
  TextOutput out;
  out.attach(
      [](void* context, std::string_view) {
        ++*static_cast<int*>(context);
        return false;
      },
      &calls);
  out.writeLine("lost");
  EXPECT_TRUE(out.bad());
  out.writeLine("never handed on");
  out.close();
  EXPECT_EQ(calls, 1);

  TextOutput full;
  full.open("/dev/full");
  ASSERT_FALSE(full.bad());
  full.writeLine("no room");
  EXPECT_TRUE(full.bad());

  TextOutput unopened;
  unopened.open("/nonexistent/babble/output.txt");
  EXPECT_TRUE(unopened.bad());
}

void ignoreAlarm(int) {}

// While it lives, SIGALRM arrives every millisecond and interrupts whatever
// call the thread that made it is blocked in (other threads call blockAlarm).
class Interruptions {
 public:
  Interruptions() {
    struct sigaction action {};
    action.sa_handler = ignoreAlarm;  // no SA_RESTART: a blocked call fails with EINTR
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &saved_);
    const itimerval every{{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~Interruptions() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &saved_, nullptr);
  }
  Interruptions(const Interruptions&) = delete;
  Interruptions& operator=(const Interruptions&) = delete;

 private:
  struct sigaction saved_ {};
};

void blockAlarm() {
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
}

// A megabyte into a pipe that holds far less, read on a thread that starts
// late and then reads slowly: writes come back short, would block (when the
// pipe is non-blocking) and are interrupted while they wait.
TEST(SystemIoTest, WriteAllWaitsOutAFullPipeAndInterruptions) {
  std::string data(std::size_t{1} << 20, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
  for (bool nonBlocking : {false, true}) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    if (nonBlocking) {
      ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
    }
    std::string got;
    std::thread reader([&] {
      blockAlarm();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      char chunk[4096];
      for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) {
        got.append(chunk, static_cast<std::size_t>(n));
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    });
    bool wrote = false;
    {
      const Interruptions interruptions;
      wrote = writeAll(fds[1], data.data(), data.size());
    }
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_TRUE(wrote) << (nonBlocking ? "non-blocking" : "blocking");
    EXPECT_EQ(got.size(), data.size());
    EXPECT_TRUE(got == data) << (nonBlocking ? "non-blocking" : "blocking");
  }
}

TEST(SystemIoTest, ReadSomeWaitsOutInterruptions) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    blockAlarm();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(write(fds[1], "late", 4), 4);
    close(fds[1]);
  });
  char buffer[16];
  long got = 0;
  {
    const Interruptions interruptions;
    got = readSome(fds[0], buffer, sizeof buffer);
  }
  writer.join();
  ASSERT_EQ(got, 4);
  EXPECT_EQ(std::string_view(buffer, 4), "late");
  EXPECT_EQ(readSome(fds[0], buffer, sizeof buffer), 0);
  close(fds[0]);
}

}  // namespace
}  // namespace babble
