#include "textio/text_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::captureOutput;
using testing::captureWrites;
using testing::withInput;

// Everything the stream hands out, refilling until the data is used up.
std::string readAll(std::string_view bytes, std::size_t chunk) {
  std::string all;
  withInput(
      bytes,
      [&](TextInput& in) {
        do {
          all += in.available();
          in.consume(in.available().size());
        } while (in.refill());
      },
      chunk);
  return all;
}

TEST(TextInputTest, EndsAtByte26AndPassesEverythingElse) {
  const struct {
    std::string file, read;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\r\nb\r\n"},  // carriage returns are whitespace like any other
      {"ab\x1a"
       "cd",
       "ab"},
      {"\x1a", ""},
      {"\r\x1a\n", "\r"},
      {"\0\x80\xff"s, "\0\x80\xff"s},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, kInputBufferSize}) {
      EXPECT_EQ(readAll(c.file, chunk), c.read) << testing::shellQuote(c.file) << " by " << chunk;
    }
  }
}

TEST(TextInputTest, ReadsAFileThroughEveryChunk) {
  const testing::TempDir dir;
  const std::string big(3 * kInputBufferSize + 5, 'y');
  testing::writeFile(dir.path / "in", big + "\x1a" + big);
  TextInput in;
  in.open((dir.path / "in").c_str());
  std::string all;
  do {
    all += in.available();
    in.consume(in.available().size());
  } while (in.refill());
  EXPECT_EQ(all, big);
  EXPECT_TRUE(in.stoppedAtEndByte());
  EXPECT_FALSE(in.readError());
  EXPECT_EQ(in.offset(), big.size());
}

TEST(TextInputTest, TracksTheByteBeforeAndTheOffsetAcrossChunks) {
  withInput(
      "ab c<d",
      [](TextInput& in) {
        EXPECT_EQ(in.previous(), ' ');  // the start counts as whitespace
        ASSERT_TRUE(in.skipTo('<'));
        EXPECT_EQ(in.previous(), 'c');  // consumed in an earlier chunk
        EXPECT_EQ(in.offset(), 4u);
        EXPECT_EQ(in.available().substr(0, 1), "<");
        in.consume(1);
        EXPECT_FALSE(in.skipTo('<'));
        EXPECT_EQ(in.offset(), 6u);
      },
      2);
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

}  // namespace
}  // namespace babble
