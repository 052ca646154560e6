#include "textio/text_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_util.h"

namespace babble {
namespace {

using testing::captureOutput;
using testing::withInput;

std::string readAll(std::string_view bytes) {
  std::string all;
  withInput(bytes, [&](TextInput& in) {
    while (fillInput(in)) all.append(in.next, in.end);
  });
  return all;
}

TEST(TextInputTest, TranslatesLikeATextModeStream) {
  const std::string nul("a\0b", 3);
  struct Case {
    std::string file, read;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb", "a\rb"},    // a lone carriage return stays
      {"a\r", "a\r"},      // and so does one at the very end
      {"\r\r\n", "\r\n"},  // only the one directly before the line feed goes
      {"\n\r", "\n\r"},
      {"ab\x1a"
       "cd",
       "ab"},  // byte 26 ends the input
      {"\x1a", ""},
      {"\r\x1a\n", "\r"},
      {nul + "\x80\xff", nul + "\x80\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.file), c.read) << testing::shellQuote(c.file);
}

TEST(TextInputTest, LineEndSplitAcrossBuffersIsStillDropped) {
  const std::string head(kInputBufferSize - 1, 'x');
  EXPECT_EQ(readAll(head + "\r\nz"), head + "\nz");
  EXPECT_EQ(readAll(head + "\rz"), head + "\rz");
  EXPECT_EQ(readAll(head + "\r"), head + "\r");
  EXPECT_EQ(readAll(head + "\r\x1a"), head + "\r");
  const std::string big(3 * kInputBufferSize + 5, 'y');
  EXPECT_EQ(readAll(big + "\x1a" + big), big);
}

TEST(TextInputTest, MissingFileIsFailedWithoutEndOfFile) {
  TextInput in;
  openInput(in, "/nonexistent/babble/input.txt");
  EXPECT_TRUE(in.failed);
  EXPECT_FALSE(in.endOfFile);
  EXPECT_FALSE(fillInput(in));
}

TEST(TextOutputTest, NewlinesGoOutAsCarriageReturnLineFeed) {
  const std::string nul("\0\x80\xff", 3);
  EXPECT_EQ(captureOutput([&](TextOutput& out) {
              writeText(out, "one\ntwo\n\n");
              flushOutput(out);
              writeText(out, "\t" + nul + "\r");
            }),
            "one\r\ntwo\r\n\r\n\t" + nul + "\r");
}

TEST(TextOutputTest, LargeTextWithoutFlushIsKeptWhole) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "word\n";
  std::string expected;
  for (int i = 0; i < 100000; ++i) expected += "word\r\n";
  EXPECT_EQ(captureOutput([&](TextOutput& out) { writeText(out, text); }), expected);
}

TEST(TextOutputTest, UnopenableFileDropsEveryWrite) {
  TextOutput out;
  openOutput(out, "/nonexistent/babble/output.txt");
  EXPECT_TRUE(out.bad);
  writeText(out, "dropped\n");
  flushOutput(out);
  EXPECT_TRUE(out.pending.empty());
}

TEST(TextOutputTest, FailedFlushMarksTheStreamBad) {
  TextOutput out;
  openOutput(out, "/dev/full");
  ASSERT_FALSE(out.bad);
  writeText(out, "no room\n");
  flushOutput(out);
  EXPECT_TRUE(out.bad);
}

}  // namespace
}  // namespace babble
