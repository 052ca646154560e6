// How common an English word is, from SCOWL's word lists (Debian's package
// scowl, in /usr/share/dict/scowl).
//
// SCOWL sorts the words of English into sizes from 10, the commonest, to 95,
// the rarest; the word lists that Debian packages are made of them
// (wamerican-small holds the sizes up to 35, wamerican up to 50). The lists
// read here are english-words.SIZE, the words spelled alike everywhere, and
// american-words.SIZE, the American spelling of the others: a British
// spelling (theatre, colour) and a variant (axe, whisky) are in lists of
// their own, which are not read, so a word found has its American spelling.
// A word's level is the smallest size that holds it. The lists hold each
// inflected form as a word of its own (dogs, sees).

#ifndef BABBLE_WORDS_WORD_LEVELS_H_
#define BABBLE_WORDS_WORD_LEVELS_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace babble {

#ifdef _WIN32
// Where SCOWL's release of 2020-12-07 puts its word lists when unpacked in
// the folder the program runs in.
inline constexpr std::string_view kDefaultWordLists = "scowl-2020.12.07\\final";
#else
inline constexpr std::string_view kDefaultWordLists = "/usr/share/dict/scowl";  // scowl's
#endif

struct WordLevels {
  WordLevels() = default;
  // The keys point into `text`: a copy or a move would leave them behind.
  WordLevels(const WordLevels&) = delete;
  WordLevels& operator=(const WordLevels&) = delete;

  std::string text;  // the lists read, which the keys below point into
  std::unordered_map<std::string_view, int> levels;

  // The word's level; 0 for a word of no list read.
  int levelOf(std::string_view word) const;
};

// Reads the lists of the sizes up to `largest` from `directory`. False, with
// `error` naming the file, when one cannot be read.
bool readWordLevels(const std::filesystem::path& directory, int largest, WordLevels& levels,
                    std::string& error);

}  // namespace babble

#endif  // BABBLE_WORDS_WORD_LEVELS_H_
