#include "words/word_list.h"

#include <array>

namespace babble {
namespace {

// Determiners that fit a singular count noun and a mass noun alike ("the
// dog", "no coffee") before any adjective. "a" and "an" are left out: the
// adjective after the article is drawn at random, so either would stand
// before the wrong sound half the time ("a old"), and "every", "each" and
// "one" do not fit a mass noun ("every coffee").
constexpr std::array<std::string_view, 10> kArticles = {
    "the", "this", "that", "my", "your", "his", "her", "our", "their", "no",
};

// Each joins two whole clauses: "the dog sees the cat because the cat ...".
constexpr std::array<std::string_view, 17> kConjunctions = {
    "and",  "but",      "or",    "so",     "yet",   "while", "because", "although", "though",
    "when", "whenever", "after", "before", "since", "until", "unless",  "whereas",
};

constexpr std::size_t kWordsPerLine = 10;

}  // namespace

std::span<const std::string_view> fixedWords(WordCategory category) {
  switch (category) {
    case WordCategory::Article:
      return kArticles;
    case WordCategory::Conjunction:
      return kConjunctions;
    default:
      return {};
  }
}

void addFixedWords(Vocabulary& vocabulary) {
  for (WordCategory category :
       {WordCategory::Article, WordCategory::Preposition, WordCategory::Conjunction}) {
    const auto words = fixedWords(category);
    vocabulary[category].assign(words.begin(), words.end());
  }
}

std::string formatWordLists(const Vocabulary& vocabulary) {
  std::string text;
  for (WordCategory category : kAllCategories) {
    const std::vector<std::string>& words = vocabulary[category];
    if (category != kAllCategories.front()) text += '\n';
    text += categoryTable(category).tag;
    text += ' ';
    text += std::to_string(words.size());
    text += ">\n";
    for (std::size_t i = 0; i < words.size(); ++i) {
      text += i % kWordsPerLine == 0 ? "  " : " ";
      text += words[i];
      if (i % kWordsPerLine == kWordsPerLine - 1 || i + 1 == words.size()) text += '\n';
    }
  }
  return text;
}

}  // namespace babble
