// The word lists that loading fills and the report and generator read.
//
// A WordList holds one category's `count`, the number written after its tag
// in "input.txt", which may be zero or negative. When `count` is positive the
// list has words 0 to count - 1. Only the words actually stored take memory:
// a list cut short by the end of the file, or by memory running out, keeps
// its full count, and the words never stored read as empty strings. So a
// count of two billion with nothing after it costs nothing.
//
// A word is stored as its written text, the bytes before its first NUL (the
// rest is never written anywhere), after one byte that holds its size; a word
// of 255 bytes or more has 255 there and its size in the next
// sizeof(std::size_t) bytes. A word costs its written bytes and one more
// (long ones, a few more), and whoever walks the words knows each one's size
// without looking for its end. The report walks a list in order; the
// generator draws words 0 to 32767 only, and those are indexed for it.

#ifndef BABBLE_LEXICON_LEXICON_H_
#define BABBLE_LEXICON_LEXICON_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexicon/category.h"
#include "lexicon/realloc_array.h"

namespace babble {

// How many words of a list are indexed: a draw never exceeds 32767.
inline constexpr std::size_t kIndexedWords = 32768;

// A word of this many bytes or more takes more than its size byte.
inline constexpr std::size_t kLongWord = 255;

struct WordList {
  std::int32_t count = 0;
  ReallocArray<char> text;           // the stored words, each after its size
  ReallocArray<std::size_t> starts;  // where words 0 to kIndexedWords - 1 begin
  std::size_t stored = 0;            // how many words were stored
  std::size_t wordStart = 0;         // where the word being stored begins
  std::size_t lastStart = 0;         // where the last stored word begins
  Reallocate reallocate = systemReallocate;
};

struct Lexicon {
  std::array<WordList, kCategoryCount> lists;
  Reallocate reallocate = systemReallocate;  // what every list grows with

  WordList& operator[](WordCategory category) { return lists[static_cast<std::size_t>(category)]; }
  const WordList& operator[](WordCategory category) const {
    return lists[static_cast<std::size_t>(category)];
  }
};

// Replaces the category's list, dropping every earlier word, with an empty
// list of `count` words.
void replaceList(Lexicon& lexicon, WordCategory category, std::int32_t count);

// Storing a word in pieces, as it streams in: appendToWord adds bytes (which
// hold no NUL and no whitespace) to the word being stored, and endWord adds
// the last ones and makes it the list's next word. Both return false when
// memory runs out; the word being stored is then dropped. A list never
// stores more words than its count: endWord on a full list drops the word
// and returns true.
bool appendToWord(WordList& list, std::string_view bytes);
bool endWord(WordList& list, std::string_view last = {});
void dropWord(WordList& list);

// Stores the written text of `word`, which holds no whitespace, as the
// list's next word.
bool addWord(WordList& list, std::string_view word);

// Storing words in place, for a reader that copies each word into the list
// as it looks for its end. `copyWord(to, room)` copies the next word to `to`,
// writing no more than `room` bytes, and gives its size, which is below
// `room`; or, when it cannot, a negative number. storeInPlace stores such
// words, at most `wanted`, for as long as the memory the list already has
// takes them: nothing grows, so nothing fails (the next word then grows it
// on its own, just as if every word had been stored alone). How many it
// stored. The list must have that many words to go, and none in pieces.
template <typename CopyWord>
std::int32_t storeInPlace(WordList& list, std::int32_t wanted, CopyWord&& copyWord) {
  // The list's state stays in locals while words are written: after a store
  // through a char* its fields would be read again for every word.
  char* const text = list.text.data();
  std::size_t size = list.text.size();
  const std::size_t capacity = size + list.text.room();
  // How many of the words are indexed; the run ends where the index would
  // have to grow.
  const std::size_t toIndex = list.stored < kIndexedWords ? kIndexedWords - list.stored : 0;
  if (toIndex > list.starts.room()) {
    wanted = static_cast<std::int32_t>(
        std::min<std::size_t>(list.starts.room(), static_cast<std::size_t>(wanted)));
  }
  std::size_t* const starts = list.starts.data() + list.starts.size();
  std::size_t lastStart = list.lastStart;
  std::int32_t count = 0;
  for (; count < wanted && capacity - size >= 2; ++count) {
    const std::ptrdiff_t length =
        copyWord(text + size + 1, std::min(capacity - size - 1, kLongWord - 1));
    if (length < 0) break;
    text[size] = static_cast<char>(length);
    if (static_cast<std::size_t>(count) < toIndex) starts[count] = size;
    lastStart = size;
    size += 1 + static_cast<std::size_t>(length);
  }
  // Within what the arrays have, neither grows.
  list.text.extend(size - list.text.size(), list.reallocate);
  list.starts.extend(std::min(static_cast<std::size_t>(count), toIndex), list.reallocate);
  list.stored += static_cast<std::size_t>(count);
  list.lastStart = lastStart;
  list.wordStart = size;
  return count;
}

// How many words of the list were stored.
std::size_t storedWords(const WordList& list);

// Word `index` of the list, 0 <= index < count; empty if it was never stored.
// Words from kIndexedWords on are found by walking the list.
std::string_view wordAt(const WordList& list, std::int32_t index);

// The last word stored; empty when there is none.
std::string_view lastWord(const WordList& list);

// Walks the stored words in order: the word that starts at `position` in the
// list's text (0 for the first), moving `position` to the next one.
std::string_view nextWord(const WordList& list, std::size_t& position);

// The part of `word` that is written out: everything before its first NUL.
std::string_view writtenText(std::string_view word);

// Sets every list back to count 0 with no words, releasing their memory.
void releaseLexicon(Lexicon& lexicon);

}  // namespace babble

#endif  // BABBLE_LEXICON_LEXICON_H_
