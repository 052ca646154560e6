#include "report/inventory.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace babble {
namespace {

void writeHeading(TextOutput& console, std::int32_t count, std::string_view label) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  writeText(console, std::string_view(digits, static_cast<std::size_t>(end - digits)));
  writeLine(console, label);
}

}  // namespace

void printInventory(const Lexicon& lexicon, TextOutput& console) {
  for (WordCategory category : kAllCategories) {
    const WordList& list = lexicon[category];
    writeHeading(console, list.count, categoryTable(category).label);
    for (std::int32_t i = 0; i < list.count && !console.bad; ++i) {
      writeLine(console, writtenText(wordAt(list, i)));
    }
  }
}

}  // namespace babble
