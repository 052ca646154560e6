/*
 * Builds each heading in a stack buffer and sends it as one line, then walks that category's words
 * with a cursor passed to nextWord. The count, not the number of words stored, sets how many lines
 * follow.
 */
#include "report/inventory.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace babble {
namespace {

// A heading is at most 11 characters of count ("-2147483648") and a label.
constexpr std::size_t kMaxDigits = 16;
constexpr std::size_t kMaxLabel = 16;
// writeHeading copies the label without a bounds check, so a label that is too long stops the
// build here.
static_assert([] {
  for (const CategoryTexts& texts : kCategoryTexts) {
    if (texts.label.size() > kMaxLabel) return false;
  }
  return true;
}());

void writeHeading(TextOutput& console, std::int32_t count, std::string_view label) {
  char line[kMaxDigits + kMaxLabel];
  char* end = std::to_chars(line, line + kMaxDigits, count).ptr;
  std::memcpy(end, label.data(), label.size());
  end += label.size();
  console.writeLine(std::string_view(line, static_cast<std::size_t>(end - line)));
}

}  // namespace

void printInventory(const Lexicon& lexicon, TextOutput& console) {
  for (WordCategory category : kAllCategories) {
    const WordList& list = lexicon[category];
    writeHeading(console, list.count, categoryTable(category).label);
    std::size_t position = 0;
    const std::size_t stored = storedWords(list);
    // A negative count runs no rounds; a count of 3 with 2 words stored ends in one empty line.
    for (std::int32_t i = 0; i < list.count && !console.bad(); ++i) {
      console.writeLine(static_cast<std::size_t>(i) < stored ? nextWord(list, position)
                                                             : std::string_view());
    }
  }
}

}  // namespace babble
