#include "lexicon/lexicon.h"

namespace babble {

void replaceList(Lexicon& lexicon, WordCategory category, std::int32_t count) {
  // A fresh object rather than clear(): the earlier list's memory goes too.
  lexicon[category] = WordList{count, {}, {}};
}

void addWord(WordList& list, std::string_view word) {
  if (list.count <= 0 || list.ends.size() >= static_cast<std::size_t>(list.count)) return;
  list.text.append(word.data(), word.size());
  list.ends.push_back(list.text.size());
}

std::size_t storedWords(const WordList& list) { return list.ends.size(); }

std::string_view wordAt(const WordList& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.ends.size()) return {};
  const auto i = static_cast<std::size_t>(index);
  const std::size_t begin = i == 0 ? 0 : list.ends[i - 1];
  return std::string_view(list.text.data() + begin, list.ends[i] - begin);
}

std::string_view writtenText(std::string_view word) { return word.substr(0, word.find('\0')); }

void releaseLexicon(Lexicon& lexicon) {
  for (WordCategory category : kAllCategories) replaceList(lexicon, category, 0);
}

}  // namespace babble
