// The seven grammatical categories of babble's vocabulary and their fixed texts.
//
// Every per-category sequence in the program (the lexicon, the report, the
// search for tags) takes the categories in the order of WordCategory. Each
// category has a `tag` that opens its list in "input.txt" and a `label` that
// follows the count on its heading line in the report.

#ifndef BABBLE_LEXICON_CATEGORY_H_
#define BABBLE_LEXICON_CATEGORY_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace babble {

enum class WordCategory { Noun, Adjective, Verb, Adverb, Article, Preposition, Conjunction };

inline constexpr std::size_t kCategoryCount = 7;

inline constexpr std::array<WordCategory, kCategoryCount> kAllCategories = {
    WordCategory::Noun,       WordCategory::Adjective, WordCategory::Verb,
    WordCategory::Adverb,     WordCategory::Article,   WordCategory::Preposition,
    WordCategory::Conjunction};

struct CategoryTexts {
  std::string_view tag;    // e.g. "<nouns"; matched without regard to ASCII letter case
  std::string_view label;  // e.g. " Nouns"; begins with one space
};

// Indexed by WordCategory; look a row up with categoryTable().
inline constexpr std::array<CategoryTexts, kCategoryCount> kCategoryTexts = {{
    {"<nouns", " Nouns"},
    {"<adjectives", " Adjectives"},
    {"<verbs", " Verbs"},
    {"<adverbs", " Adverbs"},
    {"<articles", " Articles"},
    {"<prepositions", " Prepositions"},
    {"<conjunctions", " Conjunctions"},
}};

// Tags are matched without regard to ASCII letter case: each letter A to Z
// compares as its lower case, every other byte as itself.
constexpr char foldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The fixed texts of `category`.
constexpr const CategoryTexts& categoryTable(WordCategory category) {
  return kCategoryTexts[static_cast<std::size_t>(category)];
}

}  // namespace babble

#endif  // BABBLE_LEXICON_CATEGORY_H_
