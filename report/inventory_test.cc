#include "report/inventory.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;

std::string reportOf(std::string_view file) {
  const Lexicon lexicon = testing::loadBytes(file);
  return testing::captureOutput([&](TextOutput& out) { printInventory(lexicon, out); });
}

TEST(InventoryTest, NothingLoadedGivesSevenHeadings) {
  EXPECT_EQ(reportOf(""),
            "0 Nouns\r\n0 Adjectives\r\n0 Verbs\r\n0 Adverbs\r\n0 Articles\r\n"
            "0 Prepositions\r\n0 Conjunctions\r\n");
}

TEST(InventoryTest, ShowsCountsAndWordsAsLoaded) {
  EXPECT_EQ(reportOf("<conjunctions -2 and or <prepositions 1 On <nouns 3 d\0og \xe9t\xe9"s),
            "3 Nouns\r\nd\r\n\xe9t\xe9\r\n\r\n0 Adjectives\r\n0 Verbs\r\n0 Adverbs\r\n"
            "0 Articles\r\n1 Prepositions\r\nOn\r\n-2 Conjunctions\r\n");
  EXPECT_NE(reportOf("<verbs 2147483648").find("\r\n-2147483648 Verbs\r\n0 Adverbs\r\n"),
            std::string::npos);
}

TEST(InventoryTest, StopsWalkingTheWordsOnceWritesFail) {
  const Lexicon lexicon = testing::loadBytes("<nouns 2000000000");
  TextOutput out;
  openOutput(out, "/dev/full");
  printInventory(lexicon, out);  // returns at once: nothing more could be written
  EXPECT_TRUE(out.bad);
}

}  // namespace
}  // namespace babble
