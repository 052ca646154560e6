// The word lists that loading fills and the report and generator read.
//
// A WordList holds one category's `count`, the number written after its tag
// in "input.txt", which may be zero or negative. When `count` is positive the
// list has words 0 to count - 1. Only the words actually read from the file
// take memory: a list cut short by the end of the file keeps its full count,
// and the words the file never supplied read as empty strings. So a count of
// two billion with nothing after it costs nothing.
//
// A word is any run of non-whitespace bytes, stored unchanged; it is written
// out as the text before its first NUL byte (writtenText).

#ifndef BABBLE_LEXICON_LEXICON_H_
#define BABBLE_LEXICON_LEXICON_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexicon/category.h"
#include "lexicon/realloc_array.h"

namespace babble {

struct WordList {
  std::int32_t count = 0;
  ReallocArray<char> text;         // the words read so far, back to back
  ReallocArray<std::size_t> ends;  // ends[i]: where word i ends in `text`
};

struct Lexicon {
  std::array<WordList, kCategoryCount> lists;

  WordList& operator[](WordCategory category) { return lists[static_cast<std::size_t>(category)]; }
  const WordList& operator[](WordCategory category) const {
    return lists[static_cast<std::size_t>(category)];
  }
};

// Replaces the category's list, dropping every earlier word, with an empty
// list of `count` words.
void replaceList(Lexicon& lexicon, WordCategory category, std::int32_t count);

// Stores `word` as the list's next word, after those already stored. A list
// never stores more words than its count.
void addWord(WordList& list, std::string_view word);

// How many words of the list were stored by addWord.
std::size_t storedWords(const WordList& list);

// Word `index` of the list, 0 <= index < count; empty if it was never stored.
std::string_view wordAt(const WordList& list, std::int32_t index);

// The part of `word` that is written out: everything before its first NUL.
std::string_view writtenText(std::string_view word);

// Sets every list back to count 0 with no words, releasing their memory.
void releaseLexicon(Lexicon& lexicon);

}  // namespace babble

#endif  // BABBLE_LEXICON_LEXICON_H_
