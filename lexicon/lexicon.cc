#include "lexicon/lexicon.h"

#include <cstring>

namespace babble {
namespace {

constexpr char kWordEnd = '\n';

// The word that starts at `start` in the list's text.
std::string_view wordFrom(const WordList& list, std::size_t start) {
  const char* begin = list.text.data() + start;
  const auto* end =
      static_cast<const char*>(std::memchr(begin, kWordEnd, list.text.size() - start));
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

void replaceList(Lexicon& lexicon, WordCategory category, std::int32_t count) {
  // A fresh object rather than clearing: the earlier list's memory goes too.
  WordList& list = lexicon[category];
  list = WordList{};
  list.count = count;
  list.reallocate = lexicon.reallocate;
}

bool appendToWord(WordList& list, std::string_view bytes) {
  if (list.text.append(bytes.data(), bytes.size(), list.reallocate)) return true;
  dropWord(list);
  return false;
}

bool endWord(WordList& list, std::string_view last) {
  if (list.count <= 0 || list.stored >= static_cast<std::size_t>(list.count)) {
    dropWord(list);
    return true;
  }
  if (list.stored < kIndexedWords && !list.starts.push_back(list.wordStart, list.reallocate)) {
    dropWord(list);
    return false;
  }
  char* room = list.text.extend(last.size() + 1, list.reallocate);
  if (room == nullptr) {
    list.starts.truncate(list.stored);
    dropWord(list);
    return false;
  }
  if (!last.empty()) std::memcpy(room, last.data(), last.size());
  room[last.size()] = kWordEnd;
  list.lastStart = list.wordStart;
  list.wordStart = list.text.size();
  ++list.stored;
  return true;
}

void dropWord(WordList& list) { list.text.truncate(list.wordStart); }

bool addWord(WordList& list, std::string_view word) { return endWord(list, writtenText(word)); }

std::size_t storedWords(const WordList& list) { return list.stored; }

std::string_view wordAt(const WordList& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.stored) return {};
  const auto i = static_cast<std::size_t>(index);
  if (i < kIndexedWords) return wordFrom(list, list.starts[i]);
  std::size_t position = list.starts[kIndexedWords - 1];
  std::string_view word;
  for (std::size_t at = kIndexedWords - 1; at <= i; ++at) word = nextWord(list, position);
  return word;
}

std::string_view lastWord(const WordList& list) {
  return list.stored > 0 ? wordFrom(list, list.lastStart) : std::string_view();
}

std::string_view nextWord(const WordList& list, std::size_t& position) {
  const std::string_view word = wordFrom(list, position);
  position += word.size() + 1;
  return word;
}

std::string_view writtenText(std::string_view word) { return word.substr(0, word.find('\0')); }

void releaseLexicon(Lexicon& lexicon) {
  for (WordCategory category : kAllCategories) replaceList(lexicon, category, 0);
}

}  // namespace babble
