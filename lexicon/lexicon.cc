/*
 * Keeps words back to back in one char array, each behind its size, and finds them again by
 * offset. Words arrive whole through addWord or in pieces through appendToWord, and both ways
 * finish in endWord, which moves wordStart, lastStart and stored on. Bytes past wordStart belong
 * to a word not yet finished; dropWord cuts them off, so a failed store leaves the finished words
 * as they were.
 */
#include "lexicon/lexicon.h"

#include <cstring>

namespace babble {
namespace {

// The word that starts at `start` in the list's text.
std::string_view wordFrom(const WordList& list, std::size_t start) {
  const char* p = list.text.data() + start;
  // Without the cast, a size of 200 would read as -56 where char is signed, then turn into a huge
  // size_t.
  std::size_t size = static_cast<unsigned char>(*p++);
  if (size == kLongWord) {
    // The size can sit at any offset, aligned or not, so it is copied out rather than read through
    // a pointer.
    std::memcpy(&size, p, sizeof size);
    p += sizeof size;
  }
  return std::string_view(p, size);
}

// Stores `word`, shorter than kLongWord bytes, after its size byte.
bool storeShortWord(WordList& list, std::string_view word) {
  char* room = list.text.extend(1 + word.size(), list.reallocate);
  if (room == nullptr) return false;
  room[0] = static_cast<char>(word.size());
  if (!word.empty()) std::memcpy(room + 1, word.data(), word.size());
  return true;
}

// Stores the word whose first bytes were stored in pieces, and `last`, after
// its size: the pieces move up to make room for the size.
[[gnu::noinline]] bool storeWordInPieces(WordList& list, std::string_view last) {
  if (!list.text.append(last.data(), last.size(), list.reallocate)) return false;
  // Counts the earlier pieces and `last` together: "se" then "es" gives 4.
  const std::size_t size = list.text.size() - list.wordStart;
  const std::size_t sizeBytes = size < kLongWord ? 1 : 1 + sizeof size;
  if (list.text.extend(sizeBytes, list.reallocate) == nullptr) return false;
  // Taken after extend, since growing may move the block.
  char* const word = list.text.data() + list.wordStart;
  std::memmove(word + sizeBytes, word, size);
  if (sizeBytes == 1) {
    word[0] = static_cast<char>(size);
  } else {
    word[0] = static_cast<char>(kLongWord);
    std::memcpy(word + 1, &size, sizeof size);
  }
  return true;
}

}  // namespace

void replaceList(Lexicon& lexicon, WordCategory category, std::int32_t count) {
  // A fresh object rather than clearing: the earlier list's memory goes too.
  WordList& list = lexicon[category];
  list = WordList{};
  list.count = count;
  // The fresh WordList came with systemReallocate, so the lexicon's own function is put back.
  list.reallocate = lexicon.reallocate;
}

bool appendToWord(WordList& list, std::string_view bytes) {
  if (list.text.append(bytes.data(), bytes.size(), list.reallocate)) return true;
  dropWord(list);
  return false;
}

bool endWord(WordList& list, std::string_view last) {
  // The sign is tested first: as a size_t, a count of -2 would be huge and let words in.
  if (list.count <= 0 || list.stored >= static_cast<std::size_t>(list.count)) {
    dropWord(list);
    return true;
  }
  if (list.stored < kIndexedWords && !list.starts.push_back(list.wordStart, list.reallocate)) {
    dropWord(list);
    return false;
  }
  const bool stored = list.text.size() == list.wordStart && last.size() < kLongWord
                          ? storeShortWord(list, last)
                          : storeWordInPieces(list, last);
  if (!stored) {
    // Takes back the index entry pushed above, as `stored` has not moved on.
    list.starts.truncate(list.stored);
    dropWord(list);
    return false;
  }
  list.lastStart = list.wordStart;
  list.wordStart = list.text.size();
  ++list.stored;
  return true;
}

void dropWord(WordList& list) { list.text.truncate(list.wordStart); }

bool addWord(WordList& list, std::string_view word) { return endWord(list, writtenText(word)); }

std::size_t storedWords(const WordList& list) { return list.stored; }

// The view points into the list's text, so it must not be used once a later store has moved that
// memory.
std::string_view wordAt(const WordList& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.stored) return {};
  const auto i = static_cast<std::size_t>(index);
  if (i < kIndexedWords) return wordFrom(list, list.starts[i]);
  std::size_t position = list.starts[kIndexedWords - 1];
  std::string_view word;
  // For index 32769 this reads words 32767, 32768 and 32769, and returns the third.
  for (std::size_t at = kIndexedWords - 1; at <= i; ++at) word = nextWord(list, position);
  return word;
}

std::string_view lastWord(const WordList& list) {
  return list.stored > 0 ? wordFrom(list, list.lastStart) : std::string_view();
}

std::string_view nextWord(const WordList& list, std::size_t& position) {
  const std::string_view word = wordFrom(list, position);
  position = static_cast<std::size_t>(word.data() + word.size() - list.text.data());
  return word;
}

std::string_view writtenText(std::string_view word) { return word.substr(0, word.find('\0')); }

void releaseLexicon(Lexicon& lexicon) {
  for (WordCategory category : kAllCategories) replaceList(lexicon, category, 0);
}

}  // namespace babble
