/*
 * Turns the text of the exclusion list into one set of words for each part of speech. A heading
 * sets the parts that hold for the words below it, until the next heading replaces them. The sets
 * keep views into the text and copy nothing, and the first bad line ends the reading, with the
 * words before it left in the sets.
 */
#include "words/exclusions.h"

#include <algorithm>

namespace babble {
namespace {

constexpr std::array<std::pair<std::string_view, Part>, 4> kPartNames = {{
    {"nouns", Part::Noun},
    {"verbs", Part::Verb},
    {"adjectives", Part::Adjective},
    {"adverbs", Part::Adverb},
}};

using PartSet = std::array<bool, 4>;

// The parts of a heading's "[PARTS]"; false when one is not a part's name.
bool parseParts(std::string_view names, PartSet& parts) {
  parts = {};
  if (names == "all") {
    parts.fill(true);
    return true;
  }
  // The bound takes in names.size() so that a trailing comma fails: "nouns," leaves start at 6,
  // the size, and the empty name there matches no part.
  for (std::size_t start = 0; start <= names.size();) {
    const std::size_t comma = std::min(names.find(',', start), names.size());
    const std::string_view name = names.substr(start, comma - start);
    const auto found = std::find_if(kPartNames.begin(), kPartNames.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (found == kPartNames.end()) return false;
    parts[static_cast<std::size_t>(found->second)] = true;
    start = comma + 1;
  }
  return true;
}

bool isWord(std::string_view line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), isLowerLetter);
}

}  // namespace

bool parseExclusions(std::string_view text, Exclusions& exclusions, std::string& error) {
  PartSet parts{};
  bool inGroup = false;
  unsigned number = 0;
  auto fail = [&](std::string_view what) {
    error = "the exclusion list:" + std::to_string(number) + ": " + std::string(what);
    return false;
  };
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // A last line without a newline has end at text.size(), so end + 1 is capped to keep
    // remove_prefix within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      // The first "] " closes the parts, and a reason must follow: "[all] rude" has close at 4 and
      // "all" as its parts.
      const std::size_t close = line.find("] ");
      if (close == std::string_view::npos || close + 2 == line.size() ||
          !parseParts(line.substr(1, close - 1), parts)) {
        return fail("not a heading \"[PARTS] REASON\"");
      }
      inGroup = true;
      continue;
    }
    if (!inGroup) return fail("a word before the first heading");
    if (!isWord(line)) return fail("not a word of lower-case letters");
    // A word may stand in two groups if they share no part.
    for (Part part : kParts) {
      if (parts[static_cast<std::size_t>(part)] &&
          !exclusions.words[static_cast<std::size_t>(part)].insert(line).second) {
        return fail("a word already on the list");
      }
    }
  }
  return true;
}

}  // namespace babble
