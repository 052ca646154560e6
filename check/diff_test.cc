/*
 * Runs writeUnifiedDiff on pairs of strings in memory and compares the whole text it writes with
 * the text expected. The helper collects the output and checks that the return value and the
 * failure flag agree with it. One test holds small cases, the other a pair longer than the
 * lookahead window.
 */
#include "check/diff.h"

#include <gtest/gtest.h>

#include <string>

namespace babble {
namespace {

std::string diff(std::string_view before, std::string_view after) {
  std::string out;
  // The sink appends through its context pointer, so `out` must outlive the call; it reports
  // success each time, so `failed` has to come back false.
  const ByteSink sink{[](void* context, std::string_view more) {
                        static_cast<std::string*>(context)->append(more);
                        return true;
                      },
                      &out};
  bool failed = false;
  const bool differ =
      writeUnifiedDiff(memorySource(before), memorySource(after), "in.txt", sink, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(differ, !out.empty());
  return out;
}

TEST(UnifiedDiffTest, WritesWhatDiffWrites) {
  const std::string ten = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
  const struct {
    std::string before, after, diff;
  } cases[] = {
      {"same\n", "same\n", ""},
      {"", "", ""},
      {"<noun 2> dog cat\n", "<nouns 2> dog cat\n",
       "--- in.txt\n+++ in.txt\n@@ -1 +1 @@\n-<noun 2> dog cat\n+<nouns 2> dog cat\n"},
      // Three lines of context, on each side.
      {ten, "1\n2\n3\n4\nfive\n6\n7\n8\n9\n10\n",
       "--- in.txt\n+++ in.txt\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
      // Changes close together make one hunk; far apart, two.
      {ten, "one\n2\n3\n4\n5\n6\n7\neight\n9\n10\n",
       "--- in.txt\n+++ in.txt\n@@ -1,10 +1,10 @@\n-1\n+one\n 2\n 3\n 4\n 5\n 6\n 7\n-8\n+eight\n"
       " 9\n 10\n"},
      {ten + ten, "one\n" + ten.substr(2) + ten.substr(0, 18) + "ten\n",
       "--- in.txt\n+++ in.txt\n@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n@@ -17,4 +17,4 @@\n 7\n"
       " 8\n 9\n-10\n+ten\n"},
      // Lines taken out and put in.
      {"a\nb\nc\n", "a\nc\n", "--- in.txt\n+++ in.txt\n@@ -1,3 +1,2 @@\n a\n-b\n c\n"},
      {"a\nc\n", "a\nb\nc\n", "--- in.txt\n+++ in.txt\n@@ -1,2 +1,3 @@\n a\n+b\n c\n"},
      {"", "a\n", "--- in.txt\n+++ in.txt\n@@ -0,0 +1 @@\n+a\n"},
      // The last line without a line feed.
      {"a\nb", "a\nc",
       "--- in.txt\n+++ in.txt\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n"
       "+c\n\\ No newline at end of file\n"},
      {"a", "a\n", "--- in.txt\n+++ in.txt\n@@ -1 +1 @@\n-a\n\\ No newline at end of file\n+a\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(diff(c.before, c.after), c.diff) << c.before;
}

// The 500 differing lines pass through the window in rounds of 200, 200 and 100, each with its
// removals before its additions, so only the start and the line count are checked.
TEST(UnifiedDiffTest, GivesOneHunkOfFilesThatNeverMeetAgain) {
  std::string before, after;
  for (int i = 0; i < 500; ++i) {
    before += "line " + std::to_string(i) + "\n";
    after += "LINE " + std::to_string(i) + "\n";
  }
  const std::string out = diff(before, after);
  EXPECT_TRUE(out.starts_with("--- in.txt\n+++ in.txt\n@@ -1,500 +1,500 @@\n-line 0\n"))
      << out.substr(0, 80);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + 1000);
}

}  // namespace
}  // namespace babble
