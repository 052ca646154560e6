/*
 * Checks what a WordList holds after words are stored, refused, dropped or cut off by lack of
 * memory. The tests fill lists whole with addWord or in pieces with appendToWord and endWord, then
 * compare the words read back and the sizes of `text` and `starts`. Memory failures come from a
 * reallocate function set on the Lexicon; it has to be there before replaceList, which copies it
 * into the list.
 */
#include "lexicon/lexicon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::allowedGrowths;
using testing::failingReallocate;

TEST(LexiconTest, StartsWithEveryListEmpty) {
  const Lexicon lexicon;
  for (WordCategory category : kAllCategories) {
    EXPECT_EQ(lexicon[category].count, 0);
    EXPECT_EQ(storedWords(lexicon[category]), 0u);
  }
}

TEST(LexiconTest, ReplacingAListDiscardsItsWords) {
  Lexicon lexicon;
  replaceList(lexicon, WordCategory::Verb, 3);
  // The empty word takes place 2 like any other, so "extra" is a fourth word for a count of 3 and
  // is refused.
  for (const char* word : {"sees", "finds", "", "extra"})
    addWord(lexicon[WordCategory::Verb], word);
  const WordList& verbs = lexicon[WordCategory::Verb];
  EXPECT_EQ(storedWords(verbs), 3u);  // never more than the count
  EXPECT_EQ(wordAt(verbs, 0), "sees");
  EXPECT_EQ(wordAt(verbs, 1), "finds");
  EXPECT_EQ(wordAt(verbs, 2), "");

  // `verbs` stays valid through each replaceList, which assigns to the same array element. The -2
  // checks that endWord compares the count as a signed number.
  for (std::int32_t count : {1, 0, -2}) {
    replaceList(lexicon, WordCategory::Verb, count);
    EXPECT_EQ(verbs.count, count);
    EXPECT_EQ(storedWords(verbs), 0u);
    EXPECT_EQ(wordAt(verbs, 0), "");
    addWord(lexicon[WordCategory::Verb], "kept only when the count allows");
    EXPECT_EQ(storedWords(verbs), count > 0 ? 1u : 0u);
  }
  EXPECT_EQ(lexicon[WordCategory::Noun].count, 0);
}

TEST(LexiconTest, ReleaseEmptiesEveryList) {
  Lexicon lexicon;
  for (WordCategory category : kAllCategories) {
    replaceList(lexicon, category, 2);
    addWord(lexicon[category], "word");
  }
  releaseLexicon(lexicon);
  for (WordCategory category : kAllCategories) {
    EXPECT_EQ(lexicon[category].count, 0);
    EXPECT_EQ(storedWords(lexicon[category]), 0u);
  }
}

TEST(LexiconTest, StoresWrittenTextAndWalksPastTheIndex) {
  Lexicon lexicon;
  replaceList(lexicon, WordCategory::Noun, 40000);
  WordList& nouns = lexicon[WordCategory::Noun];
  // The s suffix makes a std::string that includes the NUL and "hidden"; as a plain literal it
  // would end at the NUL and test nothing more than "w0".
  for (int i = 0; i < 40000; ++i) addWord(nouns, "w" + std::to_string(i) + "\0hidden"s);
  EXPECT_EQ(storedWords(nouns), 40000u);
  // Word 32767 is the last one with an index entry, and 32768 the first that wordAt reaches by
  // walking.
  for (std::int32_t i : {0, 1, 32767, 32768, 39999})
    EXPECT_EQ(wordAt(nouns, i), "w" + std::to_string(i));
  EXPECT_EQ(lastWord(nouns), "w39999");
  std::size_t position = 0;
  // Stops at the first mismatch, since each position comes from the word before it.
  for (int i = 0; i < 40000; ++i) ASSERT_EQ(nextWord(nouns, position), "w" + std::to_string(i));
  // Each word costs its written bytes and one more; only the first 32768 are indexed.
  std::size_t written = 0;
  // The 2 is the "w" and the size byte: "w7" has one digit and takes 3 bytes.
  for (int i = 0; i < 40000; ++i) written += std::to_string(i).size() + 2;
  EXPECT_EQ(nouns.text.size(), written);
  EXPECT_EQ(nouns.starts.size(), kIndexedWords);
}

TEST(LexiconTest, AWordStoredInPiecesCanBeDropped) {
  Lexicon lexicon;
  replaceList(lexicon, WordCategory::Verb, 2);
  WordList& verbs = lexicon[WordCategory::Verb];
  ASSERT_TRUE(appendToWord(verbs, "se"));
  ASSERT_TRUE(appendToWord(verbs, "es"));
  // No last bytes are given, yet the word is stored in pieces, because the text already runs past
  // wordStart.
  ASSERT_TRUE(endWord(verbs));
  ASSERT_TRUE(appendToWord(verbs, "half"));
  // Cuts the text back to 5 bytes, the end of "sees", so "half" does not become the start of
  // "finds".
  dropWord(verbs);
  ASSERT_TRUE(addWord(verbs, "finds"));
  EXPECT_EQ(wordAt(verbs, 0), "sees");
  EXPECT_EQ(wordAt(verbs, 1), "finds");
}

TEST(LexiconTest, AWordPastTheCountTakesNoMemory) {
  Lexicon lexicon;
  replaceList(lexicon, WordCategory::Verb, 1);
  WordList& verbs = lexicon[WordCategory::Verb];
  ASSERT_TRUE(addWord(verbs, "sees"));
  // appendToWord does not look at the count, so the piece goes in even though the list is full;
  // endWord then removes it.
  ASSERT_TRUE(appendToWord(verbs, "extra"));
  EXPECT_TRUE(endWord(verbs, "word"));  // dropped, which is no failure
  EXPECT_TRUE(addWord(verbs, "more"));
  EXPECT_EQ(storedWords(verbs), 1u);
  // Four letters and the size byte ahead of them: neither "extraword" nor "more" left anything
  // behind.
  EXPECT_EQ(verbs.text.size(), 5u);  // "sees" and its line feed
}

TEST(LexiconTest, AWordThatRunsOutOfMemoryIsDropped) {
  Lexicon lexicon;
  lexicon.reallocate = [](void* block, std::size_t size) {
    return size > 1024 ? nullptr : std::realloc(block, size);
  };
  replaceList(lexicon, WordCategory::Noun, 2);
  WordList& nouns = lexicon[WordCategory::Noun];
  ASSERT_TRUE(appendToWord(nouns, "half"));
  // The 2000 bytes need a block over the 1024 limit. The failure drops the earlier piece "half" as
  // well, not just the bytes that did not fit.
  EXPECT_FALSE(appendToWord(nouns, std::string(2000, 'x')));
  ASSERT_TRUE(addWord(nouns, "dog"));  // the next word starts afresh
  EXPECT_EQ(wordAt(nouns, 0), "dog");
  EXPECT_EQ(nouns.text.size(), 4u);
}

TEST(LexiconTest, AWordThatRunsOutOfMemoryAtAnyStepIsDropped) {
  // The text and the index start at room for 64 bytes and 64 words; each
  // case runs out of memory at one step of storing a word, which is then
  // dropped, and the next word is stored as if it had never been.
  const std::string x30(30, 'x'), x40(40, 'x'), x29(29, 'x');
  // In the first case the piece uses up the one growth and the index gets none. The second has 5 +
  // 13 * 4 = 57 bytes in use, too many for 26 more. The third would need 5 + 30 + 40 = 75. The
  // last fills the 64 exactly, 5 + 29 + 30, leaving no byte for the size.
  const struct {
    const char* what;
    int growths;  // allowed before the word
    std::vector<std::string> before, pieces;
    std::string last;
  } cases[] = {
      {"the index, for a word in pieces", 1, {}, {"se"}, "es"},
      {"the text, for a short word",
       0,
       {"sees", "abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc",
        "abc"},
       {},
       "longer than the room left"},
      {"the last piece", 0, {"sees"}, {x30}, x40},
      {"the size before the pieces", 0, {"sees"}, {x29}, x30},
  };
  for (const auto& c : cases) {
    Lexicon lexicon;
    lexicon.reallocate = failingReallocate;
    replaceList(lexicon, WordCategory::Noun, 100);
    WordList& nouns = lexicon[WordCategory::Noun];
    // One growth for the text and one for the index, both used by the first word stored.
    allowedGrowths = 2;
    for (const std::string& word : c.before) ASSERT_TRUE(addWord(nouns, word)) << c.what;
    allowedGrowths = c.growths;
    for (const std::string& piece : c.pieces) ASSERT_TRUE(appendToWord(nouns, piece)) << c.what;
    EXPECT_FALSE(endWord(nouns, c.last)) << c.what;
    EXPECT_EQ(storedWords(nouns), c.before.size()) << c.what;
    // Where the text is what fails, the word's index entry was already pushed, and endWord has to
    // take it back.
    EXPECT_EQ(nouns.starts.size(), c.before.size()) << c.what << ": only stored words indexed";

    // The first case still has no memory for its index, so "dog" needs a growth there.
    allowedGrowths = 2;
    ASSERT_TRUE(addWord(nouns, "dog")) << c.what;
    const auto dog = static_cast<std::int32_t>(c.before.size());
    EXPECT_EQ(wordAt(nouns, dog), "dog") << c.what;
    EXPECT_EQ(lastWord(nouns), "dog") << c.what;
    if (dog > 0) {
      // The word stored just before the failure must read back unchanged.
      EXPECT_EQ(wordAt(nouns, dog - 1), c.before.back()) << c.what;
    }
  }
}

TEST(LexiconTest, WrittenTextEndsAtTheFirstNul) {
  EXPECT_EQ(writtenText("dog"), "dog");
  EXPECT_EQ(writtenText("do\0g\0"s), "do");
  // The string itself has four bytes, but none come before its NUL.
  EXPECT_EQ(writtenText("\0dog"s), "");
  EXPECT_EQ(writtenText(""), "");
}

}  // namespace
}  // namespace babble
