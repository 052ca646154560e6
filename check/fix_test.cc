/*
 * Checks how fixes are put together, chosen for a round and written out. The helpers build a fix
 * through addReplacement and run a whole round over bytes in memory, so the cases state only
 * offsets, new text and the bytes expected. Transcodings are tried both as a round of their own
 * and as lists of replacements under a limit of text.
 */
#include "check/fix.h"

#include <gtest/gtest.h>

#include <string>

namespace babble {
namespace {

Fix fixOf(std::vector<Replacement> replacements, FixSafety safety = FixSafety::Safe) {
  Fix fix;
  fix.safety = safety;
  for (Replacement& r : replacements) addReplacement(fix, std::move(r));
  return fix;
}

// The fixes pass through fixesOfRound first, so those that must wait leave no trace in the output.
std::string applied(std::string_view bytes, const std::vector<const Fix*>& fixes) {
  std::string out;
  const ByteSink sink{[](void* context, std::string_view more) {
                        static_cast<std::string*>(context)->append(more);
                        return true;
                      },
                      &out};
  EXPECT_TRUE(applyFixes(fixesOfRound(fixes), memorySource(bytes), sink));
  return out;
}

TEST(FixTest, KeepsItsReplacementsInOrderAndApart) {
  // {1, 3} shares byte 1 with {0, 2} and is dropped. Of the two insertions at 10 the first stays:
  // insertions at one offset count as overlapping, though neither covers a byte.
  const Fix fix = fixOf({{8, 1, "x"}, {0, 2, ""}, {1, 3, "no"}, {10, 0, " "}, {10, 0, "no"}});
  EXPECT_EQ(fix.replacements, (std::vector<Replacement>{{0, 2, ""}, {8, 1, "x"}, {10, 0, " "}}));
}

TEST(FixTest, AppliesTheFixesOfARoundWholeOrNotAtAll) {
  const std::string bytes = "<nouns 3> dog, cat";
  const Fix count = fixOf({{7, 1, "2"}});
  const Fix mark = fixOf({{13, 1, ""}});
  // Byte 7 is the "3" and byte 17 the last "t". Both fixes start at 7, so the one listed first is
  // taken, and the clash must not leave its "t!" behind when it loses.
  const Fix clash = fixOf({{7, 1, "5"}, {17, 1, "t!"}});  // shares the count's byte
  EXPECT_EQ(applied(bytes, {&count, &mark}), "<nouns 2> dog cat");
  EXPECT_EQ(applied(bytes, {&mark, &count}), "<nouns 2> dog cat");
  // The first by its first byte wins; the other waits, whole, for a round
  // of its own.
  EXPECT_EQ(applied(bytes, {&clash, &count, &mark}), "<nouns 5> dog cat!");
  EXPECT_EQ(fixesOfRound({&count, &clash}), (std::vector<const Fix*>{&count}));
  EXPECT_EQ(applied(bytes, {}), bytes);
  // An insertion at the end, and one at the very start.
  const Fix atEnd = fixOf({{18, 0, " bird"}});
  // Offset 18 is the length of the bytes, just past the last one, and is still a valid place to
  // insert.
  const Fix atStart = fixOf({{0, 0, "# "}});
  EXPECT_EQ(applied(bytes, {&atEnd, &atStart}), "# " + bytes + " bird");
}

TEST(FixTest, AWholeFileWrittenAnewHasARoundOfItsOwn) {
  Fix transcoding;
  transcoding.transcoding = Transcoding::LoneCrToLf;
  const Fix other = fixOf({{0, 1, "x"}});
  // The transcoding is taken although it is listed second and the other fix starts at byte 0.
  EXPECT_EQ(fixesOfRound({&other, &transcoding}), (std::vector<const Fix*>{&transcoding}));
  EXPECT_EQ(applied("a\rb\r", {&other, &transcoding}), "a\nb\n");
  // Byte 3 is the lone E9 and byte 5 the lone CR. The CR at 10 has a line feed after it, so it is
  // no lone one and stays.
  const std::string_view bytes = "caf\xE9 \r dog\r\n";
  EXPECT_EQ(replacementsOf(Transcoding::FromWindows1252, memorySource(bytes), 100),
            (std::vector<Replacement>{{3, 1, "\xC3\xA9"}}));
  EXPECT_EQ(replacementsOf(Transcoding::LoneCrToLf, memorySource(bytes), 100),
            (std::vector<Replacement>{{5, 1, "\n"}}));
  // The length is given because the text holds zero bytes, at which a plain literal would end.
  const std::string_view utf16 = std::string_view("<\0n\0", 4);
  EXPECT_EQ(replacementsOf(Transcoding::FromUtf16Le, memorySource(utf16), 100),
            (std::vector<Replacement>{{0, 4, "<n"}}));
  // Too much text for a document: none. As much as may be is still given.
  EXPECT_TRUE(replacementsOf(Transcoding::FromUtf16Le, memorySource(utf16), 1).empty());
  EXPECT_EQ(replacementsOf(Transcoding::FromUtf16Le, memorySource(utf16), 2).size(), 1u);
  // What a code unit cut off at the end becomes counts too: "<" and U+FFFD.
  const std::string_view cut = std::string_view("<\0n", 3);
  // "<" takes one byte and U+FFFD three, so a limit of 3 is too small and 4 just enough.
  EXPECT_TRUE(replacementsOf(Transcoding::FromUtf16Le, memorySource(cut), 3).empty());
  EXPECT_EQ(replacementsOf(Transcoding::FromUtf16Le, memorySource(cut), 4).size(), 1u);
  EXPECT_TRUE(
      replacementsOf(Transcoding::FromWindows1252, memorySource("\xE9\xE9\xE9"), 5).empty());
  // Each E9 becomes two bytes of UTF-8, so three of them need exactly 6.
  EXPECT_EQ(replacementsOf(Transcoding::FromWindows1252, memorySource("\xE9\xE9\xE9"), 6).size(),
            3u);
}

TEST(FixTest, SaysWhenTheFixedTextCannotBeWritten) {
  const ByteSink failing{[](void*, std::string_view) { return false; }, nullptr};
  Fix transcoding;
  transcoding.transcoding = Transcoding::LoneCrToLf;
  const Fix count = fixOf({{7, 1, "2"}});
  // One fix rewrites the file and the other replaces a byte, so both ways of writing must report
  // the failing sink.
  for (const Fix* fix : std::vector<const Fix*>{&transcoding, &count}) {
    EXPECT_FALSE(applyFixes({fix}, memorySource("<nouns 3> a\rb\r"), failing));
  }
}

}  // namespace
}  // namespace babble
