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
  EXPECT_FALSE(findInvisible("\xC2\xAD"));      // a soft hyphen shows nothing, but joins no words
  EXPECT_FALSE(findInvisible("\xEF\xBB\xBF"));  // nor does a byte-order mark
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

TEST(GuessTagTest, FindsTheTagMeantOrSaysWhichAreAsNear) {
  const struct {
    std::string text;
    std::string written;  // "" for no single guess
    std::string choices;
  } cases[] = {
      {"<noun", "<nouns", ""},
      {"<Verbs:", "<verbs", ""},
      {"<nouns:3>", "<nouns 3>", ""},
      // Names people shorten, or take from grammar books.
      {"<adj", "<adjectives", ""},
      {"<ADV", "<adverbs", ""},
      {"<conj.", "<conjunctions", ""},
      {"<prep", "<prepositions", ""},
      {"<n", "<nouns", ""},
      {"<v", "<verbs", ""},
      {"<determiners", "<articles", ""},
      {"<dets", "<articles", ""},
      {"<adj:2>", "<adjectives 2>", ""},
      {"<a", "", ""},  // adjectives, adverbs or articles: too far from each
      // Other brackets, and quotes before a tag.
      {"{nouns", "<nouns", ""},
      {"(verbs", "<verbs", ""},
      {"\"<adverbs", "<adverbs", ""},
      {"\xE2\x80\x9C<nouns", "<nouns", ""},
      {"\"nouns\"", "", ""},  // a quoted word is no tag
      {"(note", "", ""},
      // Two tags as near as each other: no guess, but both are named.
      {"<adverbz", "<adverbs", ""},
      {"<erbs", "<verbs", ""},
      {"<averbs", "", "'<verbs' or '<adverbs'"},
  };
  for (const auto& c : cases) {
    const TagGuess guess = guessTag(c.text);
    EXPECT_EQ(guess.written, c.written) << c.text;
    EXPECT_EQ(guess.category.has_value(), !c.written.empty()) << c.text;
    EXPECT_EQ(guess.choices, c.choices) << c.text;
  }
}

TEST(MarkupTagTest, FindsTagsWrittenAsMarkup) {
  const auto opening = openingMarkupTag("<Nouns>dog");
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->category, WordCategory::Noun);
  EXPECT_EQ(opening->size, 7u);
  EXPECT_TRUE(openingMarkupTag("<verbs>"));
  EXPECT_FALSE(openingMarkupTag("<noun>"));
  EXPECT_FALSE(openingMarkupTag("nouns>"));
  const auto closing = closingMarkupTag("bird</nouns>");
  ASSERT_TRUE(closing);
  EXPECT_EQ(closing->at, 4u);
  EXPECT_EQ(closing->size, 8u);
  EXPECT_FALSE(closingMarkupTag("</nouns"));
  EXPECT_FALSE(closingMarkupTag("</foo>"));
}

TEST(StuckMarksTest, FindsTheRunsAtEachEnd) {
  const struct {
    std::string word;
    std::size_t leading, trailing;
  } cases[] = {
      {"dog", 0, 0},
      {"don't", 0, 0},
      {"ice-cream", 0, 0},
      {"dog,", 0, 1},
      {"\"dog\",", 1, 2},
      {"dog>", 0, 1},
      {"dog\\", 0, 1},
      {"dog`", 0, 1},
      {"\xE2\x80\x94"
       "dog",
       3, 0},
      {"dog\xE2\x80\x94", 0, 3},
      {"(dog).", 1, 2},
      {"---", 0, 0},          // marks alone: a lone mark, not a stuck one
      {"dog\xC2\xAD", 0, 0},  // a soft hyphen is no mark, but an invisible character
  };
  for (const auto& c : cases) {
    const MarkRuns runs = stuckMarks(c.word);
    EXPECT_EQ(runs.leading, c.leading) << c.word;
    EXPECT_EQ(runs.trailing, c.trailing) << c.word;
  }
}

TEST(JoinedWordsTest, FindsWordsJoinedBySeparators) {
  const struct {
    std::string word;
    std::vector<std::size_t> at;
  } cases[] = {
      {"dog", {}},
      {"dog,", {}},  // a trailing comma is a stuck mark
      {",dog", {}},
      {"dog,cat", {3}},
      {"dog,cat,bird", {3, 7}},
      {"dog;cat|fox", {3, 7}},
      {"dog,,cat", {3, 4}},
      {"1,000", {}},  // a number
      {"dog,7up", {3}},
      {"caf\xC3\xA9,th\xC3\xA9", {5}},
  };
  for (const auto& c : cases) {
    const auto joined = joinedWords(c.word);
    EXPECT_EQ(joined ? joined->at : std::vector<std::size_t>{}, c.at) << c.word;
  }
}

TEST(ItemNumberTest, KnowsTheNumbersOfNumberedLists) {
  for (const char* word : {"1.", "12)", "3.", "(4)", "(10)"}) {
    EXPECT_TRUE(isItemNumber(word)) << word;
  }
  for (const char* word : {"1", ".", "1.5", "a.", "1:", "", "1..", "(1.)", "(1", "()", "(a)"}) {
    EXPECT_FALSE(isItemNumber(word)) << word;
  }
}

TEST(HtmlEntityTest, DecodesTheEntitiesWordsHold) {
  const struct {
    std::string word;
    std::vector<std::string> texts;
  } cases[] = {
      {"caf&eacute;", {"\xC3\xA9"}},
      {"dog&#39;s", {"'"}},
      {"&#x41;&amp;&nbsp;", {"A", "&", "\xC2\xA0"}},
      {"&yuml;&mdash;", {"\xC3\xBF", "\xE2\x80\x94"}},
      {"AT&T", {}},
      {"&nosuch;", {}},
      {"&#x1F600;&#128512;", {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}},  // beyond 16 bits
      {"&#0;&#xD800;&#1114112;", {}},                                    // no character
      {"&Eacute", {}},                                                   // no ';'
      {"&#x0000041;", {"A"}},  // as long as an entity may be
  };
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    for (const Entity& entity : htmlEntities(c.word)) texts.push_back(entity.text);
    EXPECT_EQ(texts, c.texts) << c.word;
  }
}

TEST(TerminalEscapesTest, FindsColourCodes) {
  const std::string word =
      "\x1b[1;32mdog\x1b[0m\x1b"
      "c\x1b[";
  const std::vector<Span> found = terminalEscapes(word);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].at, 0u);
  EXPECT_EQ(found[0].size, 7u);
  EXPECT_EQ(found[1].at, 10u);
  EXPECT_EQ(found[1].size, 4u);
  EXPECT_EQ(found[2].at, 14u);  // an escape of two bytes; the last is cut off
  EXPECT_EQ(found[2].size, 2u);
  // The final bytes of a control sequence run from '@' to '~'.
  for (const std::string sequence : {"\x1b[2@", "\x1b[1~"}) {
    const std::vector<Span> one = terminalEscapes("a" + sequence + "b");
    ASSERT_EQ(one.size(), 1u) << sequence;
    EXPECT_EQ(one[0].size, 4u) << sequence;
  }
  EXPECT_TRUE(terminalEscapes("\x1b[2\x7f").empty());
  EXPECT_TRUE(terminalEscapes("\x1b[2\xC3\xA9").empty());  // a letter of UTF-8 ends none
}

TEST(NumberWordTest, KnowsCountsWrittenInLetters) {
  for (const char* word : {"three", "Three>", "seventeen", "zero", "Hundred"}) {
    EXPECT_TRUE(isNumberWord(word)) << word;
  }
  for (const char* word : {"", "dog", "threes", "3", ">three", "dozen"}) {
    EXPECT_FALSE(isNumberWord(word)) << word;
  }
  EXPECT_EQ(numberWordValue("three>"), 3);
  EXPECT_EQ(numberWordValue("Twenty"), 20);
  EXPECT_EQ(numberWordValue("thirty"), 30);
  EXPECT_EQ(numberWordValue("eighty"), 80);
  EXPECT_EQ(numberWordValue("hundred"), 100);
  EXPECT_EQ(numberWordValue("dog"), -1);
}

}  // namespace
}  // namespace babble
