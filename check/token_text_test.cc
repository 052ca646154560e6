#include "check/token_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace babble {
namespace {

using namespace std::string_literals;

TEST(QuotedTest, ShowsWhatWouldNotShow) {
  const struct {
    std::string text;
    bool cut;
    std::string shown;
  } cases[] = {
      {"dog", false, "'dog'"},
      {"caf\xC3\xA9", false, "'caf\xC3\xA9'"},  // letters of any script pass
      {"\0a\x1f\x7f"s, false, "'\\x00a\\x1f\\x7f'"},
      {"a\\b", false, "'a\\\\b'"},
      {"\xFF\xC3", false, "'\\xff\\xc3'"},  // not UTF-8
      {"\xC2\xA0\xC2\x85\xC2\xAD\xE2\x80\x8B\xE2\x80\x8E\xE2\x81\xA0\xEF\xBB\xBF\xE3\x80\x80",
       false, "'\\u00a0\\u0085\\u00ad\\u200b\\u200e\\u2060\\ufeff\\u3000'"},
      {"abc", true, "'abc...'"},
      {"ab\xC3", true, "'ab...'"},          // a character cut in two is left out
      {"ab\xE2\x80", true, "'ab...'"},      //
      {"ab\xF0\x9F\x98", true, "'ab...'"},  //
      {"ab\xC3\xA9", true, "'ab\xC3\xA9...'"},
      {"ab\x80", true, "'ab\\x80...'"},  // a stray continuation byte is no cut character
      {"\x80", true, "'\\x80...'"},
      {"ab\xC1", true, "'ab\\xc1...'"},  // C0, C1 and F5 up lead no character
      {"ab\xC2", true, "'ab...'"},
      {"ab\xE0\xA0", true, "'ab...'"},
      {"ab\xF4\x8F", true, "'ab...'"},
      {"ab\xF5\x80", true, "'ab\\xf5\\x80...'"},
      // The ends of the ranges of invisible characters.
      {"\xE2\x80\x8D\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAE\xE2\x81\xA1\xE2\x81\xAF\xC2\x9F", false,
       "'\\u200d\\u2028\\u2029\\u202e\\u2061\\u206f\\u009f'"},
      {"\xE2\x80\x90\xE2\x81\xB0", false, "'\xE2\x80\x90\xE2\x81\xB0'"},  // a hyphen, U+2070
  };
  for (const auto& c : cases) EXPECT_EQ(quoted(c.text, c.cut), c.shown) << c.text;
  // Continuation bytes alone, at the start of memory of their own: nothing
  // before them is looked at (the sanitizers would see it).
  const std::vector<char> alone(20, '\x80');
  EXPECT_EQ(quoted(std::string_view(alone.data(), 2), true), "'\\x80\\x80...'");
}

TEST(InvisibleTest, FindsWhatLooksLikeASpace) {
  EXPECT_FALSE(findInvisible("plain words, \xC3\xA9t\xC3\xA9"));
  EXPECT_FALSE(findInvisible("\xC2\xAD"));  // a soft hyphen shows nothing, but joins no words
  const struct {
    std::string text;
    std::size_t at;
    char32_t code;
    std::string name;
  } cases[] = {
      {"dog\xC2\xA0"
       "cat",
       3, 0xA0, "a no-break space"},
      {"\xC3\xA9\xE2\x80\xAF", 2, 0x202F, "a narrow no-break space"},
      {"\xE2\x80\x8B", 0, 0x200B, "a zero-width space"},
      {"x\xE3\x80\x80", 1, 0x3000, "an ideographic space"},
      {"\xEF\xBB\xBF", 0, 0xFEFF, "a byte-order mark"},
      {"\xE2\x80\x83", 0, 0x2003, "U+2003"},
      {"\xE1\x9A\x80", 0, 0x1680, "U+1680"},
      {"a\xE2\x80\xA9", 1, 0x2029, "U+2029"},
  };
  for (const auto& c : cases) {
    const auto found = findInvisible(c.text);
    ASSERT_TRUE(found) << c.text;
    EXPECT_EQ(found->at, c.at) << c.text;
    EXPECT_EQ(found->code, c.code) << c.text;
    EXPECT_EQ(invisibleName(found->code), c.name) << c.text;
  }
}

TEST(WordMarksTest, TellsMarksAloneFromMarksStuckToWords) {
  for (const char* symbol : {"-", ">", "*", "--", "...", "\xE2\x80\xA2", "\xE2\x80\x93", "\xC2\xB7",
                             "\xE2\x86\x92", "\xE2\x9C\x93", "(*)", "\xC3\x97", "\xC3\xB7", "~"}) {
    EXPECT_TRUE(isLoneSymbol(symbol)) << symbol;
    EXPECT_EQ(stuckMark(symbol), "") << symbol;
  }
  for (const char* word :
       {"", "dog", "3", "0", "9", "-3", "a-", "\xC3\xA9", "\xFF", "\xC2\xAA", "\x7f", " "}) {
    EXPECT_FALSE(isLoneSymbol(word)) << word;
  }
  const struct {
    const char* word;
    const char* mark;
  } cases[] = {
      {"dog", ""},
      {"don't", ""},
      {"rock-n-roll", ""},
      {"dog,", ","},
      {"bird.", "."},
      {"sees;", ";"},
      {"\"dog\"", "\""},
      {"(dog", "("},
      {"dog)", ")"},
      {"'tis", "'"},
      {"why?", "?"},
      {"oh!", "!"},
      {"\xE2\x80\x9C"
       "dog",
       "\xE2\x80\x9C"},
      {"dog\xE2\x80\x9D", "\xE2\x80\x9D"},
      {"dog\xE2\x80\xA6", "\xE2\x80\xA6"},
      {"\xC2\xBFqu\xC3\xA9", "\xC2\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(stuckMark(c.word), c.mark) << c.word;
}

TEST(NumberWordTest, KnowsCountsWrittenInLetters) {
  for (const char* word : {"three", "Three>", "seventeen", "zero", "Hundred"}) {
    EXPECT_TRUE(isNumberWord(word)) << word;
  }
  for (const char* word : {"", "dog", "threes", "3", ">three", "dozen"}) {
    EXPECT_FALSE(isNumberWord(word)) << word;
  }
}

}  // namespace
}  // namespace babble
