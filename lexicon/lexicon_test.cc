#include "lexicon/lexicon.h"

#include <gtest/gtest.h>

#include <string>

namespace babble {
namespace {

using namespace std::string_literals;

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
  for (const char* word : {"sees", "finds", "", "extra"})
    addWord(lexicon[WordCategory::Verb], word);
  const WordList& verbs = lexicon[WordCategory::Verb];
  EXPECT_EQ(storedWords(verbs), 3u);  // never more than the count
  EXPECT_EQ(wordAt(verbs, 0), "sees");
  EXPECT_EQ(wordAt(verbs, 1), "finds");
  EXPECT_EQ(wordAt(verbs, 2), "");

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

TEST(LexiconTest, WrittenTextEndsAtTheFirstNul) {
  EXPECT_EQ(writtenText("dog"), "dog");
  EXPECT_EQ(writtenText("do\0g\0"s), "do");
  EXPECT_EQ(writtenText("\0dog"s), "");
  EXPECT_EQ(writtenText(""), "");
}

TEST(CategoryTableTest, GivesTagsAndLabelsInCategoryOrder) {
  std::string tags, labels;
  for (WordCategory category : kAllCategories) {
    tags += categoryTable(category).tag;
    labels += categoryTable(category).label;
  }
  EXPECT_EQ(tags, "<nouns<adjectives<verbs<adverbs<articles<prepositions<conjunctions");
  EXPECT_EQ(labels, " Nouns Adjectives Verbs Adverbs Articles Prepositions Conjunctions");
}

}  // namespace
}  // namespace babble
