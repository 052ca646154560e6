// How babble-check looks at the bytes of a token and shows them.
//
// babble takes a token as bytes: only space and the bytes 9 to 13 separate
// tokens, and only an exact tag opens a list. What a person typed is often
// near that without being it: a tag with a bracket or a letter too many, a
// no-break space where a space was meant, a comma after a word, a bullet
// before it. These functions find such things; the checker says what they
// mean.

#ifndef BABBLE_CHECK_TOKEN_TEXT_H_
#define BABBLE_CHECK_TOKEN_TEXT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lexicon/category.h"

namespace babble {

// `text` as a message shows it, in single quotes: a character that is valid
// UTF-8 passes as it is, but one that is invisible or looks like a space
// (U+00A0, U+200B, U+FEFF ...) is written \u00a0, and a control byte, a
// backslash or a byte that is not UTF-8 is escaped (\x00, \\, \xff). `cut`
// says that `text` is only the start of the token: "..." follows, and a
// character cut in two is left out.
std::string quoted(std::string_view text, bool cut = false);

// The same without the quotes, as a file's name is shown.
std::string escaped(std::string_view text);

// The first character of `text` that babble takes as a letter of the token
// but a reader takes for a space, or for nothing at all; nullopt if none.
struct Invisible {
  std::size_t at = 0;  // its offset in `text`
  char32_t code = 0;
};
std::optional<Invisible> findInvisible(std::string_view text);

// How a message names the character: "a no-break space", "a byte-order
// mark", or "U+2003".
std::string invisibleName(char32_t code);

// The tag a token that starts with '<' (or a bracket that looks like one,
// such as '[' or U+FF1C) most likely meant, written out as the user should
// write it, with its count if the token holds one ("<nouns:3>" meant
// "<nouns 3>"); empty when no tag is near. Only short tokens are compared.
std::string likelyTag(std::string_view text);

// Whether `text` starts with a bracket that stands for '<' (and is not it).
bool startsWithTagLookalike(std::string_view text);

// The tag a word such as "nouns" or "Verbs:" is, once given its '<'.
std::optional<WordCategory> tagWithoutBracket(std::string_view text);

// Whether a word that starts with `first` may be such a tag: most words
// fail here, before anything more is looked at.
inline bool mayBeTagWithoutBracket(char first) {
  for (const CategoryTexts& texts : kCategoryTexts) {
    if (texts.tag[1] == foldAscii(first)) return true;
  }
  return false;
}

// Whether `word` is a number written out in letters ("three").
bool isNumberWord(std::string_view word);

// Whether `word` is made of punctuation and symbols alone: a list bullet
// ("-", "*", U+2022), a dash or a stray bracket.
bool isLoneSymbol(std::string_view word);

// The punctuation mark stuck to the start or the end of `word` ('"dog"',
// "bird.", "sees;"), which babble writes as part of the word; empty if none.
// A word that is punctuation alone has none.
std::string_view stuckMark(std::string_view word);

}  // namespace babble

#endif  // BABBLE_CHECK_TOKEN_TEXT_H_
