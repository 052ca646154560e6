#include "check/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace babble {
namespace {

using namespace std::string_literals;

// The excerpt's lines as printed, of the finding at `offset` of `length`
// bytes in `text`, with `fix`.
std::string excerpt(std::string_view text, std::uint64_t offset, std::uint64_t length,
                    const Fix* fix = nullptr) {
  const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
  const std::size_t lastBreak = before.rfind('\n');
  const std::uint64_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  const Position position{
      1 + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n')),
      offset - lineStart + 1};
  const Excerpt e = excerptOf(memorySource(text), {offset, length, position}, fix);
  if (e.text.empty() && e.caret.empty()) return "";
  std::string out = e.gutter + e.text + "\n" + e.blank + e.caret + "\n";
  if (!e.fixIt.empty()) out += e.blank + e.fixIt + "\n";
  return out;
}

Fix withReplacements(std::vector<Replacement> replacements) {
  Fix fix;
  fix.replacements = std::move(replacements);
  return fix;
}

TEST(ExcerptTest, ShowsTheLineWithACaretUnderThePlace) {
  const std::string text = "<nouns 2> dog cat\n<verb 2> sees chases\r\nlast";
  EXPECT_EQ(excerpt(text, 18, 5),
            "    2 | <verb 2> sees chases\n"
            "      | ^~~~~\n");
  EXPECT_EQ(excerpt(text, 0, 0),  // a place alone: the caret only
            "    1 | <nouns 2> dog cat\n"
            "      | ^\n");
  EXPECT_EQ(excerpt(text, 40, 4),  // the last line, without a line feed
            "    3 | last\n"
            "      | ^~~~\n");
  EXPECT_EQ(excerpt(text, 44, 0),  // the end of the input
            "    3 | last\n"
            "      |     ^\n");
  EXPECT_EQ(excerpt(text, 45, 0), "");    // past it
  EXPECT_EQ(excerpt("dog\n\ncat", 4, 0),  // an empty line
            "    2 | \n"
            "      | ^\n");
  // A long number widens the gutter.
  std::string many;
  for (int i = 0; i < 123456; ++i) many += "\n";
  EXPECT_EQ(excerpt(many + "dog", many.size(), 3),
            " 123457 | dog\n"
            "        | ^~~\n");
}

TEST(ExcerptTest, ShowsWhatWouldNotShowEscapedAndTabsAsSpaces) {
  EXPECT_EQ(excerpt("\tdog\xC2\xA0"
                    "cat \x1b[1m",
                    1, 8),
            "    1 |         dog\\u00a0cat \\x1b[1m\n"
            "      |         ^~~~~~~~~~~~\n");
  EXPECT_EQ(excerpt("caf\xE9 \xE4\xB8\xAD\xE6\x96\x87 x", 12, 1),  // wide characters
            "    1 | caf\\xe9 \xE4\xB8\xAD\xE6\x96\x87 x\n"
            "      |              ^\n");
}

TEST(ExcerptTest, CutsALongLineAroundThePlace) {
  const std::string line = std::string(1000, 'a') + " <noun " + std::string(1000, 'b');
  EXPECT_EQ(excerpt(line, 1001, 5), "    1 | ..." + std::string(59, 'a') + " <noun " +
                                        std::string(59, 'b') + "...\n" + "      |    " +
                                        std::string(60, ' ') + "^~~~~\n");
  // A token longer than is shown is underlined as far as it is shown.
  const std::string token = "<" + std::string(500, 'x');
  EXPECT_EQ(excerpt(token, 0, token.size()), "    1 | " + token.substr(0, 140) + "...\n" +
                                                 "      | ^" + std::string(139, '~') + "\n");
  // A character cut in two at either end is left out.
  const std::string wide =
      "a\xC3\xA9" + std::string(58, 'a') + " <n " + std::string(58, 'x') + "\xC3\xA9 y";
  EXPECT_EQ(excerpt(wide, 62, 2), "    1 | ..." + std::string(58, 'a') + " <n " +
                                      std::string(58, 'x') + "...\n" + "      |    " +
                                      std::string(59, ' ') + "^~\n");
}

TEST(ExcerptTest, ShowsTheFixUnderWhatItReplaces) {
  const std::string text = "<nouns 3>dog cat\n<verb 2> - sees\n";
  const Fix space = withReplacements({{9, 0, " "}});
  EXPECT_EQ(excerpt(text, 7, 5, &space),
            "    1 | <nouns 3>dog cat\n"
            "      |        ^~~~~\n"
            "      |        3> dog\n");
  const Fix tag = withReplacements({{17, 5, "<verbs"}});
  EXPECT_EQ(excerpt(text, 17, 5, &tag),
            "    2 | <verb 2> - sees\n"
            "      | ^~~~~\n"
            "      | <verbs\n");
  // A token taken out: what follows it shows where it went.
  const Fix bullet = withReplacements({{26, 2, ""}});
  EXPECT_EQ(excerpt(text, 26, 1, &bullet),
            "    2 | <verb 2> - sees\n"
            "      |          ^\n"
            "      |          sees\n");
  // The same when the space after it stays.
  const Fix mark = withReplacements({{26, 1, ""}});
  EXPECT_EQ(excerpt(text, 26, 1, &mark),
            "    2 | <verb 2> - sees\n"
            "      |          ^\n"
            "      |          sees\n");
  // Only the token after it shows, not the rest of the line.
  const std::string more = "<verb 3> - sees chases\n";
  const Fix dash = withReplacements({{9, 1, ""}});
  EXPECT_EQ(excerpt(more, 9, 1, &dash),
            "    1 | <verb 3> - sees chases\n"
            "      |          ^\n"
            "      |          sees\n");
  // The last token of a line taken out: nothing follows it to show.
  const std::string last = "<verb 2> sees -  \nnext\n";
  const Fix end = withReplacements({{14, 1, ""}});
  EXPECT_EQ(excerpt(last, 14, 1, &end),
            "    1 | <verb 2> sees -  \n"
            "      |               ^\n");
  // A replacement on another line shows under that line's excerpt only.
  EXPECT_EQ(excerpt(text, 0, 6, &tag),
            "    1 | <nouns 3>dog cat\n"
            "      | ^~~~~~\n");
}

}  // namespace
}  // namespace babble
