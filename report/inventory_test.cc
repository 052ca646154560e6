/*
 * Compares the report with exact bytes for small lexicons loaded from memory, then watches the
 * writes themselves: one for each line, and none after the first that fails.
 */
#include "report/inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::reportFor;

TEST(InventoryTest, NothingLoadedGivesSevenHeadings) {
  EXPECT_EQ(reportFor(""),
            "0 Nouns\r\n0 Adjectives\r\n0 Verbs\r\n0 Adverbs\r\n0 Articles\r\n"
            "0 Prepositions\r\n0 Conjunctions\r\n");
}

TEST(InventoryTest, ShowsCountsAndWordsAsLoaded) {
  // The s suffix keeps the bytes after the null, where a plain literal would end. Sections follow
  // category order, not the input's; the noun "d\0og" shows as "d", the third noun was never
  // supplied and shows as an empty line, and the count of -2 shows no words.
  EXPECT_EQ(reportFor("<conjunctions -2 and or <prepositions 1 On <nouns 3 d\0og \xe9t\xe9"s),
            "3 Nouns\r\nd\r\n\xe9t\xe9\r\n\r\n0 Adjectives\r\n0 Verbs\r\n0 Adverbs\r\n"
            "0 Articles\r\n1 Prepositions\r\nOn\r\n-2 Conjunctions\r\n");
  // One more than a signed 32-bit count can hold comes out as -2147483648 and, being negative,
  // brings no word lines.
  EXPECT_NE(reportFor("<verbs 2147483648").find("\r\n-2147483648 Verbs\r\n0 Adverbs\r\n"),
            std::string::npos);
}

TEST(InventoryTest, EveryLineIsOneWrite) {
  const Lexicon lexicon = testing::loadBytes("<nouns 1 dog <verbs 3 sees finds");
  const std::vector<std::string> writes =
      testing::captureWrites([&](TextOutput& out) { printInventory(lexicon, out); });
  const std::vector<std::string> lines = {
      "1 Nouns\r\n",       "dog\r\n", "0 Adjectives\r\n", "3 Verbs\r\n",    "sees\r\n",
      "finds\r\n",         "\r\n",    "0 Adverbs\r\n",    "0 Articles\r\n", "0 Prepositions\r\n",
      "0 Conjunctions\r\n"};
  EXPECT_EQ(writes, lines);
}

// Without the stop this walks two billion words, which takes minutes: the
// test's time limit (report/CMakeLists.txt) fails it.
TEST(InventoryTest, StopsWalkingTheWordsOnceWritesFail) {
  const Lexicon lexicon = testing::loadBytes("<nouns 2000000000 dog");
  int writes = 0;
  TextOutput out;
  out.attach(
      [](void* context, std::string_view) {
        ++*static_cast<int*>(context);
        return false;
      },
      &writes);
  printInventory(lexicon, out);
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace babble
